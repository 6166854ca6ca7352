#pragma once
// Diagnostic log lines. Game code logs free text; a few subsystems log fixed lines that tests
// and tools look for, so the text is passed through exactly as given.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Every line also goes to the sinks (tests capture lines here). Sinks run on the calling thread.
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);
// Quiet: nothing is printed to stderr (sinks still see every line).
void setQuiet(bool quiet);
// Not verbose: info lines (the developer's diagnostics) are not printed to stderr; warnings
// and errors still are. Verbose by default; the program's --verbose decides for a player's run.
void setVerbose(bool verbose);
// Put before every printed line ("slimetoy: "), so the program's own lines read alike.
void setPrefix(std::string prefix);

// Collects lines while alive; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::vector<std::string> lines() const;
  bool contains(std::string_view fragment) const;

 private:
  int id_;
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace eng::log
