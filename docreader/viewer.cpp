#include "docreader/viewer.h"

#include <algorithm>

namespace docreader {

int movedTop(int top, Move move) {
    switch (move) {
    case Move::lineDown:
        return std::min(top + 1, lastTop);
    case Move::lineUp:
        return std::max(top - 1, firstTop);
    case Move::pageDown:
        return std::min(top + textRows, lastTop);
    case Move::pageUp:
        return std::max(top - textRows, firstTop);
    case Move::home:
        return firstTop;
    case Move::end:
        return lastTop;
    case Move::none:
        break;
    }
    return top;
}

} // namespace docreader
