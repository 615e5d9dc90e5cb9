#include "platform/gui/Browser.h"

#include <gtest/gtest.h>

// Only refusals: a valid address would start the desktop's browser.
TEST(Browser, RefusesWhatIsNotAWebAddressOrAFile)
{
    for (const char *url :
         {"", "   ", "non un indirizzo", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(platform::openInBrowser(url));
    }
    EXPECT_FALSE(platform::openFile(""));
    EXPECT_FALSE(platform::openFile("/nessuna/parte/file.pdf"));
}
