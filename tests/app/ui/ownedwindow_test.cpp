// The one opener of modeless windows over their owner.
#include "app/ui/ownedwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace kovra {
namespace {

void DeleteClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every way a window goes gives the owner back once, and the window is deleted.
struct CloseWay {
  const char* name;
  void (*close)(QDialog&);
};

class OpenOverOwnerTest : public ::testing::TestWithParam<CloseWay> {};

TEST_P(OpenOverOwnerTest, OwnerIsDisabledUntilTheWindowGoes) {
  QWidget owner;
  auto* control = new QPushButton(&owner);
  owner.show();
  // A window built as the owner's child would be disabled with it: it becomes a top-level of its own.
  QPointer<QDialog> window = new QDialog(&owner);
  int closed = 0;
  OpenOverOwner(window, control, [&] {
    EXPECT_TRUE(owner.isEnabled()) << "the owner is enabled before the caller hears of the close";
    ++closed;
  });
  EXPECT_FALSE(owner.isEnabled());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(window->parentWidget(), nullptr);
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle())
      << "the window manager keeps the window above its disabled owner";

  GetParam().close(*window);
  DeleteClosedWindows();
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenOverOwnerTest,
                         ::testing::Values(CloseWay{"CloseBox", [](QDialog& d) { d.close(); }},
                                           CloseWay{"Accept", [](QDialog& d) { d.accept(); }},
                                           CloseWay{"Reject", [](QDialog& d) { d.reject(); }},
                                           CloseWay{"Deleted", [](QDialog& d) { delete &d; }}),
                         [](const ::testing::TestParamInfo<CloseWay>& info) {
                           return std::string(info.param.name);
                         });

// A plain window (the results, the plan, the graph) over its owner: X11 marks
// only a window of a dialog kind transient, so it becomes one, with the title
// bar buttons a plain window has; a dialog keeps its own buttons.
TEST(OpenOverOwnerKindTest, APlainWindowBecomesADialogWindowWithItsButtons) {
  QWidget owner;
  owner.show();
  QPointer<QWidget> plain = new QWidget(nullptr, Qt::Window);
  OpenOverOwner(plain, &owner);
  ASSERT_NE(plain->windowHandle(), nullptr);
  EXPECT_EQ(plain->windowHandle()->type(), Qt::Dialog);
  EXPECT_EQ(plain->windowHandle()->transientParent(), owner.windowHandle());
  const Qt::WindowFlags buttons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  EXPECT_EQ(plain->windowFlags() & buttons, buttons);
  EXPECT_TRUE(plain->isVisible());
  plain->close();

  QPointer<QDialog> dialog = new QDialog;
  const Qt::WindowFlags own = dialog->windowFlags();
  OpenOverOwner(dialog, &owner);
  EXPECT_EQ(dialog->windowFlags(), own);
  dialog->close();
  DeleteClosedWindows();
  EXPECT_TRUE(plain.isNull());
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(owner.isEnabled());
}

// The results over the form over the main window: each close gives back exactly its own owner.
TEST(OpenOverOwnerChainTest, WindowsOverWindowsHandBackOneLevelAtATime) {
  QWidget main;
  main.show();
  QPointer<QWidget> form = new QWidget;
  OpenOverOwner(form, &main);
  QPointer<QWidget> results = new QWidget;
  OpenOverOwner(results, form);
  EXPECT_FALSE(main.isEnabled());
  EXPECT_FALSE(form->isEnabled());
  EXPECT_TRUE(results->isEnabled());

  results->close();
  DeleteClosedWindows();
  EXPECT_TRUE(form->isEnabled());
  EXPECT_FALSE(main.isEnabled()) << "the form still keeps the main window";
  form->close();
  DeleteClosedWindows();
  EXPECT_TRUE(main.isEnabled());
}

TEST(OpenOverOwnerChainTest, WithoutAnOwnerTheWindowStillCloses) {
  int closed = 0;
  QPointer<QWidget> window = new QWidget;
  OpenOverOwner(window, nullptr, [&] { ++closed; });
  EXPECT_TRUE(window->isVisible());
  window->close();
  DeleteClosedWindows();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(closed, 1);
}

// The holder: a window that closed itself is held no more; a replaced one
// gives its owner back before the next takes it; the rest goes with the holder.
TEST(WindowHolderTest, HoldsOneWindowOverItsOwnerUntilItOrTheHolderGoes) {
  QWidget main;
  main.show();
  QPointer<QWidget> first;
  QPointer<QWidget> second;
  {
    WindowHolder<QWidget> holder;
    const auto open = [&main](QPointer<QWidget>& kept) {
      return [&main, &kept] {
        kept = new QWidget;
        OpenOverOwner(kept, &main);
        return kept.data();
      };
    };
    QWidget* opened = holder.Replace(open(first));
    EXPECT_EQ(opened, first.data());
    holder.Replace(open(second));
    EXPECT_TRUE(first.isNull()) << "the window held before is deleted";
    EXPECT_FALSE(main.isEnabled()) << "the new window keeps the owner";
    EXPECT_EQ(holder.Get(), second.data());

    second->close();
    DeleteClosedWindows();
    EXPECT_FALSE(holder);
    EXPECT_TRUE(main.isEnabled());
    holder.Replace(open(first));
  }
  EXPECT_TRUE(first.isNull()) << "what is left goes with the holder";
  EXPECT_TRUE(main.isEnabled());
}

}  // namespace
}  // namespace kovra
