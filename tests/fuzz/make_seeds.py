#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fuzzers' seed corpora under tests/fuzz/seeds/.
Usage: make_seeds.py BUILD_DIR (the build's assets/ gives a picture and a font)."""
import os
import struct
import sys

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
assets = os.path.join(sys.argv[1], "assets")


def put(folder, name, data):
    with open(os.path.join(here, folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def library(entries):
    head = bytearray(128)
    struct.pack_into("<H", head, 0, 0xCA01)
    head[2:2 + 12] = b"seed library"
    struct.pack_into("<H", head, 52, 100)
    struct.pack_into("<H", head, 94, len(entries))
    directory, data = bytearray(), bytearray()
    offset = 128 + 26 * len(entries)
    for name, body in entries:
        stem, ext = name.split(".")
        entry = bytearray(26)
        entry[1:13] = (stem.ljust(8) + "." + ext.ljust(3)).encode()
        struct.pack_into("<IIHH", entry, 14, offset + len(data), len(body), 0x1B29, 0x0800)
        directory += entry
        data += body
    return bytes(head + directory + data)


def read(name):
    with open(os.path.join(assets, name), "rb") as f:
        return f.read()


pcx, gft = read("X015.PCX"), read("FONT2.GFT")
lib = library([("X015.PCX", pcx), ("FONT2.GFT", gft)])
put("library", "pcx", pcx)
put("library", "gft", gft)
put("library", "library", lib)
mz = bytearray(32)
mz[0:2] = b"MZ"
struct.pack_into("<HH", mz, 2, 32, 1)  # last page 32 bytes, one page
put("library", "mz", bytes(mz) + lib)
mz0 = bytearray(512)
mz0[0:2] = b"MZ"
struct.pack_into("<HH", mz0, 2, 0, 1)  # last-page count 0: whole pages
put("library", "mz-whole-pages", bytes(mz0) + lib)
# ELF64: header, one program header and two section headers (one NOBITS).
elf = bytearray(64 + 56 + 2 * 64)
elf[0:6] = b"\x7fELF\x02\x01"
struct.pack_into("<QQ", elf, 0x20, 64, 120)
struct.pack_into("<HHHHH", elf, 0x34, 64, 56, 1, 64, 2)
struct.pack_into("<QQQQ", elf, 64 + 8, 0, 0, 0, 120)  # segment: offset 0, file size 120
struct.pack_into("<I", elf, 120 + 64 + 4, 8)  # second section NOBITS
put("library", "elf64", bytes(elf) + lib)
elf32 = bytearray(0x34)
elf32[0:6] = b"\x7fELF\x01\x01"
struct.pack_into("<H", elf32, 0x28, 0x34)
put("library", "elf32", bytes(elf32) + lib)
# ELF64 with the library in its section .zarnix.library: header, one program
# header, the section names, the library, then three section headers (the
# null one, the names, the library).
names = b"\0.shstrtab\0.zarnix.library\0"
at_names, at_lib = 120, 160
at_table = at_lib + len(lib)
sectioned = bytearray(at_table + 3 * 64)
sectioned[0:6] = b"\x7fELF\x02\x01"
struct.pack_into("<QQ", sectioned, 0x20, 64, at_table)
struct.pack_into("<HHHHHH", sectioned, 0x34, 64, 56, 1, 64, 3, 1)
struct.pack_into("<QQQQ", sectioned, 64 + 8, 0, 0, 0, at_table)
sectioned[at_names:at_names + len(names)] = names
sectioned[at_lib:at_lib + len(lib)] = lib
struct.pack_into("<II", sectioned, at_table + 64, 1, 3)  # names: STRTAB
struct.pack_into("<QQ", sectioned, at_table + 64 + 0x18, at_names, len(names))
struct.pack_into("<IIQ", sectioned, at_table + 128, 11, 1, 2)  # the library: PROGBITS, alloc
struct.pack_into("<QQ", sectioned, at_table + 128 + 0x18, at_lib, len(lib))
put("library", "elf64-section", bytes(sectioned))

# A good score file: the head, default colours, names and tables scrambled.
head = "\n\rZarnix Version 3.6 High Score File\n\r\x07\x1a\n\r" + "#" * 51
plain = head.encode("latin-1") + bytes([1, 1, 1, 10, 12, 14]) + b"@"
body = "".join((n.ljust(16) + "....") for n in ["ANN", "BOB"] + [""] * 8)
table = "".join(("CLIMBER".ljust(20) + "150".rjust(10)) if k == 0 else (" " * 20 + "0" * 10)
                for k in range(10))
body += table * 3
scrambled = bytes((ord(c) + (43 if i % 2 == 0 else 61)) & 0xFF for i, c in enumerate(body))
good = plain + scrambled
put("score_file", "good", good)
put("score_file", "short", good[:1199])
put("score_file", "bad-byte", good[:500] + b"\x00" + good[501:])

for i, tune in enumerate(["MBT120L8O3CDEFGAB>C", "MFL16O5C<B-AG#F.P8", "T255L64N10N20N0",
                          "O2L2C.D..E...P4ML C MS D MN E", "X;T32O6L1G+G-G#"]):
    put("music_macro", "tune%d" % i, tune)

put("key_script", "forms", '# a comment\n0 SPACE\n+50 "ann" ENTER\n@"NAME?" +5 q ALT-D F1\n')
put("key_script", "quoted", '10 "@A" "say \\"hi\\"" \\ =\n@"X"#c\n')
put("key_script", "bad", '10 "open\n')

for i, line in enumerate(["/N /D", "/T/CGA/SD/R  /\\TEMP   /N /D", "/\\home\\ann\\maths",
                          "/\\ NONO /n", "/\\"]):
    put("command_line", "line%d" % i, line)

for i, args in enumerate([["--seed", "7", "--until", "500", "--", "/N"],
                          ["--clock", "2000-02-29T23:59:59", "--adapter", "cga"],
                          ["--shot", "500:title.png", "--shot", "end:x.txt", "--log", "l"],
                          ["--exe", "zarnix", "--bad"]]):
    put("sim_options", "args%d" % i, "\0".join(args))
