#pragma once
// Reading a program's --options: flags, options with one value, repeatable options and a
// closed set of choices, with a generated help text. The parsing library stays behind this
// header, so the program words every message itself: parse() gives back what was wrong in a
// short sentence ("unknown option --bogus", "--seed needs a value") and the caller prints it in
// its own style.
//
//   eng::cli::OptionParser p("slimetoy", "squish, collect, create and play slimes");
//   bool headless = false;
//   std::string seed;
//   p.flag("--headless", headless, "Run with no window");
//   p.option("--seed", seed, "N", "Seed of the random source");
//   auto r = p.parse(args);  // r.outcome: Ok, Help, Version or Error (r.error)
//
// Values are taken as text; checking and converting them is the caller's job, so the caller's
// messages name the option and the accepted values. An option given twice keeps its last value.
// Words that are not options are errors, and so is an option with no value after it.
#include <memory>
#include <string>
#include <vector>

namespace eng::cli {

struct ParseResult {
  enum class Outcome { Ok, Help, Version, Error };
  Outcome outcome = Outcome::Ok;
  std::string error;  // for Error: what was wrong, without the program's name
};

class OptionParser {
 public:
  OptionParser(std::string program, std::string description);
  ~OptionParser();
  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;

  void flag(const std::string& name, bool& target, const std::string& help);
  // `given`, when not null, is set to whether the option was on the command line.
  void option(const std::string& name, std::string& target, const std::string& valueName,
              const std::string& help, bool* given = nullptr);
  // Every value, in command-line order.
  void repeatable(const std::string& name, std::vector<std::string>& targets, const std::string& valueName,
                  const std::string& help);
  // Adds "--version", which parse() reports as Outcome::Version.
  void versionFlag(const std::string& help);
  // A line for the help text, after the options (a subcommand read by the caller, examples).
  void footer(const std::string& text);

  std::string help() const;
  // `args` are the words after the program's name. -h and --help give Outcome::Help.
  ParseResult parse(const std::vector<std::string>& args);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::cli
