// The headless host's beeps: counted, and their waits counted by the rule
// the terminal host keeps.
#include "platform/testing/scripted_host.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/line_input.h"

namespace {

using platform::ScriptedHost;

TEST(ScriptedHost, CountsTheBeepWaitsByTheSharedRule) {
  ScriptedHost host;
  host.beep();
  host.beep();  // its clock moved by the first wait: a tone later
  EXPECT_EQ(host.beeps(), 2);
  EXPECT_EQ(host.beep_waits(), 2);
  host.push(platform::key_of_char('x'));
  host.beep();
  EXPECT_EQ(host.beeps(), 3);
  EXPECT_EQ(host.beep_waits(), 2) << "a key was waiting";
}

// 5,000 characters pasted at a prompt that takes 34: each of the rest is
// refused with a beep, and none of those beeps holds the paste up.
TEST(ScriptedHost, APasteOfRefusedKeysHoldsNothingUp) {
  std::string paste;
  for (int i = 0; i < 5000; ++i) paste.push_back(static_cast<char>('a' + i % 26));
  ScriptedHost host(platform::keys_of_text(paste + "\r"));
  char line[36];
  EXPECT_EQ(platform::dos_line_input(host, 35, line), 34);
  EXPECT_EQ(host.beeps(), 5000 - 34);
  EXPECT_EQ(host.beep_waits(), 0);
}

}  // namespace
