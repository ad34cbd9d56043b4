// The main window's commands' printer and clipboard in the running program.
#include "app/ui/platformdevices.h"

#include <gtest/gtest.h>

#include "tests/app/ui/uifakes.h"

namespace kovra {
namespace {

TEST(PlatformDevicesTest, APrinterFailureIsOfferedForRetry) {
  test::RecordingPresenter presenter;
  Messages messages(presenter);
  test::FakePrinter printer;
  test::FakeClipboard clipboard;
  PlatformDevices devices(printer, clipboard, messages);

  // Two failures: Retry tries again and fails, then Cancel ends, so two boxes and no page.
  printer.failures = 2;
  presenter.answers = {MsgResult::kRetry, MsgResult::kCancel};
  devices.PrintReport("page 0");
  EXPECT_TRUE(printer.printed.empty()) << "Retry failed again, then Cancel";
  ASSERT_EQ(presenter.boxes.size(), 2u);
  // Only the low four bits of the style are compared.
  EXPECT_EQ(presenter.boxes[0].style & 0x0F, MsgStyle::kRetryCancel);
  // One failure: the first Retry prints the page.
  printer.failures = 1;
  presenter.answers = {MsgResult::kRetry};
  devices.PrintReport("page 0");
  EXPECT_EQ(printer.printed.size(), 1u);
}

}  // namespace
}  // namespace kovra
