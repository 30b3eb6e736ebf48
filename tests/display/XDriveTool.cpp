// A user at the X display from the command line, for looking at the program by hand:
//   xdrive shot FILE.png [X Y W H] | click X Y | rclick X Y | move X Y | dblclick X Y | drag X0 Y0 X1 Y1 | key NAME [ctrl|shift|alt]... | type TEXT
// on the display named by $DISPLAY.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/display/XDisplayDriver.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s shot FILE | click X Y | rclick X Y | move X Y | dblclick X Y | drag X0 Y0 X1 Y1 | key NAME [MOD...] | type TEXT\n",
                     argv[0]);
        return 2;
    }
    xdisplay::CXDisplayDriver driver;
    if (!driver.Open()) {
        std::fprintf(stderr, "%s: no X display with the XTest extension\n", argv[0]);
        return 1;
    }
    const std::string strVerb = argv[1];
    auto number = [&](int i) { return i < argc ? std::atoi(argv[i]) : 0; };
    if (strVerb == "shot" && argc == 3)
        return xdisplay::SavePng(driver.CaptureScreen(), argv[2]) ? 0 : 1;
    if (strVerb == "shot" && argc == 7) {
        const xdisplay::Rect rc{number(3), number(4), number(3) + number(5), number(4) + number(6)};
        return xdisplay::SavePng(driver.Capture(rc), argv[2]) ? 0 : 1;
    }
    if (strVerb == "click" && argc == 4)
        driver.Click(number(2), number(3));
    else if (strVerb == "move" && argc == 4)
        driver.MoveTo(number(2), number(3));
    else if (strVerb == "rclick" && argc == 4)
        driver.Click(number(2), number(3), 3);
    else if (strVerb == "dblclick" && argc == 4)
        driver.DoubleClick(number(2), number(3));
    else if (strVerb == "drag" && argc == 6)
        driver.Drag(number(2), number(3), number(4), number(5));
    else if (strVerb == "key" && argc >= 3)
        driver.Key(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    else if (strVerb == "type" && argc == 3)
        driver.Type(argv[2]);
    else {
        std::fprintf(stderr, "%s: unknown command or wrong arguments\n", argv[0]);
        return 2;
    }
    driver.Sync();
    return 0;
}
