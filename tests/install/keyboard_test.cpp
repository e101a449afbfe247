/*
 * Queues key events on the scripted host and checks what inkey makes of them: a returned code, or
 * the end of the program through the installed Ctrl-C handler.
 */
#include "install/keyboard.h"

#include <gtest/gtest.h>

#include "console_fixture.h"

namespace install::testing {
namespace {

using KeyboardTest = ConsoleTest;
using platform::KeyEvent;

TEST_F(KeyboardTest, InkeyGivesCharactersAndNegatesExtendedKeys) {
  struct Case {
    KeyEvent key;
    int code;
  };
  // A zero character, or 0xE0 with a scan code, marks an extended key: {0xE0, SCAN_UP} gives -72,
  // while {0xE0, 0} stays 224.
  const Case cases[] = {
      {{'a', 0x1E}, 'a'},
      {{'%', 0x06}, '%'},
      {platform::KEY_EVENT_ENTER, 13},
      {platform::KEY_EVENT_ESC, 27},
      {platform::KEY_EVENT_BACKSPACE, 8},
      {platform::KEY_EVENT_F1, -59},
      {platform::KEY_EVENT_UP, -72},
      {{0xE0, platform::SCAN_UP}, -72},  // the enhanced keyboard's own arrows
      {{0xE0, 0}, 224},                  // character 224 typed on the keypad
      {{0, 0x03}, -3},                   // Ctrl-@
  };
  for (const Case& c : cases) host.push(c.key);
  for (const Case& c : cases) EXPECT_EQ(inkey(), c.code) << int(c.key.ch) << "/" << int(c.key.scan);
  EXPECT_EQ(host.key_waits(), static_cast<int>(std::size(cases)));
}

TEST_F(KeyboardTest, CtrlCAndCtrlBreakAbortTheInstallation) {
  // Both bytes zero is Ctrl-Break; a zero character with scan code 3 is Ctrl-@ and returns -3.
  const KeyEvent breaks[] = {platform::KEY_EVENT_CTRL_C, KeyEvent{0, 0}};
  for (KeyEvent key : breaks) {
    SCOPED_TRACE(int(key.ch));
    host = platform::ScriptedHost({key, platform::KEY_EVENT_ENTER});
    install_ctrlc(host);
    EXPECT_EQ(exit_status_of([] { inkey(); }), 1);
    EXPECT_EQ(trimmed(1), "Installation aborted");
    // The Enter queued behind the break key must stay unread.
    EXPECT_EQ(host.keys_left(), 1u);
  }
}

}  // namespace
}  // namespace install::testing
