// kitty's remote control spoken directly on its socket: one command, one
// reply, with a deadline. Much cheaper than starting the `kitty @` client for
// every read of the screen.
#pragma once

#include <string>

namespace morlanta::test {

// Sends `cmd` with the JSON object `payload` to the kitty listening on the
// unix socket `socketPath` and gives the reply's "data" text. False when
// kitty cannot be reached in `timeoutMs`, or answers with an error.
bool KittyCommand(const std::string& socketPath, const std::string& cmd, const std::string& payload, int timeoutMs,
                  std::string& data);

// The JSON string value of `key` in `json`, its escapes decoded to UTF-8.
bool JsonStringValue(const std::string& json, const std::string& key, std::string& out);

}  // namespace morlanta::test
