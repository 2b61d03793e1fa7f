// The app tests run against a real QApplication on the offscreen platform, with the shipped
// fonts, so widgets lay out and paint as in the program.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/app_start.h"

int main(int argc, char** argv) {
    // Test discovery runs this binary without the tests' environment: offscreen by default.
    auto application = velmoria::makeHeadlessApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
