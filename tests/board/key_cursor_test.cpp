#include "board/key_cursor.h"

#include <gtest/gtest.h>

namespace {

using platform::NamedKey;

// Every edge and corner of a 5 x 5 board holds the cursor; inside, each arrow moves one cell.
TEST(KeyCursor, ArrowsStepOneCellAndStopAtTheEdges) {
    struct Case {
        int box;
        NamedKey key;
        int to;
    };
    const Case cases[] = {
        {1, NamedKey::Left, 1},    {1, NamedKey::Up, 1},      {1, NamedKey::Right, 2},
        {1, NamedKey::Down, 6},    {5, NamedKey::Right, 5},   {5, NamedKey::Left, 4},
        {6, NamedKey::Left, 6},    {10, NamedKey::Right, 10}, {11, NamedKey::Up, 6},
        {21, NamedKey::Down, 21},  {25, NamedKey::Down, 25},  {25, NamedKey::Right, 25},
        {13, NamedKey::Space, 13}, {13, NamedKey::Tab, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board::CursorStep(c.box, 5, c.key), c.to)
            << "box " << c.box << " key " << static_cast<int>(c.key);
}

}  // namespace
