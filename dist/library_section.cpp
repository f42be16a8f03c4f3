// SPDX-License-Identifier: GPL-3.0-or-later
// The resource library linked into the installed zarnix as a section of its
// own, .zarnix.library, which the program loads and strip therefore keeps
// (strip drops what follows the image, where build/zarnix carries it). The
// build gives the library's path as ZARNIX_LIBRARY_PATH.
__asm__(".pushsection .zarnix.library, \"a\"\n"
        ".incbin \"" ZARNIX_LIBRARY_PATH "\"\n"
        ".popsection\n");
