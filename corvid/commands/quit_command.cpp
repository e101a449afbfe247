/*
 * Asks for confirmation with a single key, so that any key other than y or Y keeps the program
 * running.
 */
#include "corvid/commands/quit_command.h"

#include <cstdint>

#include "corvid/shell/console.h"

namespace corvid {

bool quit_command() {
  clear_prompt_rows();
  con_write(PROMPT_ROW, 0, ATTR_BRIGHT, "Are you sure? ");
  int16_t key = read_key();
  if (key != 'y' && key != 'Y') return false;
  con_clear();
  con_set_cursor(0, 0);
  return true;
}

}  // namespace corvid
