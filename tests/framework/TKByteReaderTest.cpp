/*
 * Checks that fields are read at given offsets with the low byte first, and that a read outside
 * the data yields zero or empty text and marks the reader as failed.
 */
#include <gtest/gtest.h>

#include "framework/TKByteReader.h"

namespace {

TEST(TKByteReaderTest, FieldsAreLittleEndianAndNeverReadPastTheEnd)
{
    const unsigned char bytes[] = {0x78, 0x56, 0x34, 0x12, 'a', 'b', 0, 'c', 0xFF, 0xFF};
    TKByteReader reader(bytes, sizeof bytes);
    EXPECT_EQ(0x12345678u, reader.u32(0));
    EXPECT_EQ(0x5678, reader.u16(0));
    EXPECT_EQ(-1, static_cast<int16_t>(reader.u16(8)));
    EXPECT_EQ("ab", reader.text(4, 4));
    EXPECT_EQ("c", reader.text(7, 1));
    EXPECT_FALSE(reader.failed());

    EXPECT_EQ(0u, reader.u32(8));
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ("", reader.text(8, 3));
    // Offset plus size would wrap round to a small number here, so the bounds check must not rely
    // on that sum.
    EXPECT_EQ(0, reader.i32(static_cast<std::size_t>(-2)));
    EXPECT_FALSE(reader.has(static_cast<std::size_t>(-1), 2));
    // Zero bytes at the very end are still within range.
    EXPECT_TRUE(reader.has(10, 0));

    TKByteReader part = reader.sub(4, 4);
    EXPECT_EQ(4u, part.size());
    EXPECT_EQ("ab", part.text(0, 4));
    TKByteReader outside = reader.sub(8, 4);
    EXPECT_TRUE(outside.failed());
    EXPECT_EQ(0u, outside.size());
    TKByteReader none(nullptr, 12);
    EXPECT_EQ(0u, none.size());
    EXPECT_EQ(0, none.u8(0));
}

} // namespace
