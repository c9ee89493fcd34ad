/*
 * Checks with tables of cases how an interrupted transfer is resumed: which header value
 * identifies the earlier answer, and where a partial answer begins.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/DownloadResume.h"

namespace {

// A weak ETag (W/) is passed over for the date, and one holding a line break is refused, as it
// would add a header line to the next request.
TEST(DownloadResumeTest, StrongETagComesBeforeLastModified)
{
    struct Case {
        const char* etag;
        const char* lastModified;
        const char* chosen;
    } cases[] = {
        {"\"a1\"", "Mon, 07 Dec 2026 10:00:00 GMT", "\"a1\""},
        {"W/\"a1\"", "Mon, 07 Dec 2026 10:00:00 GMT", "Mon, 07 Dec 2026 10:00:00 GMT"},
        {"W/\"a1\"", "", ""},
        {"", "", ""},
        {"\"a\"\r\nX: 1", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseResumeValidator(c.etag, c.lastModified), c.chosen) << c.etag;
}

TEST(DownloadResumeTest, ContentRangeStartReadsOnlyTheByteRangeForm)
{
    struct Case {
        const char* text;
        bool read;
        int64_t first;
    } cases[] = {
        {"bytes 3000-7999/8000", true, 3000},
        {"bytes 0-0/*", true, 0},
        {"bytes */8000", false, 0},
        {"bytes -5/8000", false, 0},
        {"items 1-2/3", false, 0},
        {"bytes 3000", false, 0},
        {"bytes 99999999999999999999-1/2", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        int64_t first = -1;
        EXPECT_EQ(ContentRangeStart(c.text, first), c.read) << c.text;
        // The offset is compared only after a successful read. The case of twenty nines exceeds
        // int64_t and must fail.
        if (c.read) {
            EXPECT_EQ(first, c.first) << c.text;
        }
    }
}

} // namespace
