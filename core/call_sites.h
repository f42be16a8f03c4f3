// SPDX-License-Identifier: GPL-3.0-or-later
// The call-site numbers that the kit error report shows as its address: one
// fixed number for every place in the core and the shell that hands a kit
// status to checkKit. Other areas number their own sites from 300 on
// (problems 301.., the games 401..599, records 600..699, extras 700..799).
#pragma once

namespace zarnix::site {

enum : int {
    // Start-up and shutdown
    calibrateDelay = 101,
    queryDisplay = 102,
    selectDisplayType = 103,
    enterGraphicsMode = 104,
    openLibrary = 105,
    loadTitlePicture = 106,
    clearTitleScreen = 107,
    titleEffectDelay = 108,
    titleEffectKind = 109,
    titleEffectGrain = 110,
    showTitle = 111,
    freeTitlePicture = 112,
    loadPicture = 113,
    loadFont = 114,
    closeLibrary = 115,
    useTitleFont = 116,
    titleTextColours = 117,
    titleDelay = 118,
    titleScroll = 119,
    leaveGraphicsMode = 120,
    freeFont = 121,
    freeBuffer = 122,

    // Screen helpers
    saveScreen = 201,
    restoreScreen = 202,
    useFont = 203,
    centredJustify = 204,
    centredColours = 205,
    centredText = 206,
    textAtJustify = 207,
    textAtColours = 208,
    textAtText = 209,
    helperDelay = 210,

    // Main menu
    menuScroll = 221,
    menuDelay = 222,

    // Hot-key screens, closing, capture, ordering
    helpDelay = 231,
    definitionDelay = 232,
    quitDelay = 233,
    closingDelay = 234,
    closingEffectDelay = 235,
    closingEffectKind = 236,
    closingEffectGrain = 237,
    closingCarArrives = 238,
    closingCarDrives = 239,
    closingCarCopies = 240,
    savePcxFile = 241,
    orderingDelay = 242,

    // Picture catalogue and welcome
    showPicture = 251,
    welcomeDelay = 252,

    // Colours
    setCgaPalette = 261,
    setPaletteEntry = 262,
};

} // namespace zarnix::site
