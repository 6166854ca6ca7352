/*
 * Wraps a CLI11 app behind Impl. The registration calls bind the caller's variables by reference,
 * and parse() fills them, then folds the library's exceptions, the version flag and leftover words
 * into one ParseResult. Register everything before parse(), and keep the bound variables alive
 * until it returns.
 */
#include "platform/cli/option_parser.h"

#include <CLI/CLI.hpp>

namespace eng::cli {

struct OptionParser::Impl {
  CLI::App app;
  bool versionAsked = false;
  Impl(const std::string& name, const std::string& description) : app(description, name) {
    app.get_formatter()->column_width(34);
    // Leftover words come back from remaining() and are reported in our own words.
    app.allow_extras(true);
  }
};

OptionParser::OptionParser(std::string program, std::string description)
    : impl_(std::make_unique<Impl>(program, description)) {}

OptionParser::~OptionParser() = default;

void OptionParser::flag(const std::string& name, bool& target, const std::string& help) {
  impl_->app.add_flag(name, target, help);
}

void OptionParser::option(const std::string& name, std::string& target, const std::string& valueName,
                          const std::string& help, bool* given) {
  CLI::Option* o = impl_->app.add_option(name, target, help)->type_name(valueName);
  // Cleared here, at registration, and not again by parse().
  if (given) {
    *given = false;
    // Runs once the option's value is read, so only a given option sets it.
    o->each([given](const std::string&) { *given = true; });
  }
}

void OptionParser::repeatable(const std::string& name, std::vector<std::string>& targets,
                              const std::string& valueName, const std::string& help) {
  // A vector option would otherwise swallow the words after its first value. With one value per
  // use, "--add a b" stores a and leaves b for parse() to report.
  impl_->app.add_option(name, targets, help)->type_name(valueName)->allow_extra_args(false);
}

void OptionParser::versionFlag(const std::string& help) {
  impl_->app.add_flag("--version", impl_->versionAsked, help);
}

void OptionParser::footer(const std::string& text) {
  impl_->app.footer(text);
}

std::string OptionParser::help() const {
  return impl_->app.help();
}

namespace {

// "--seed: 1 required N missing" -> "--seed".
std::string optionNamed(const std::string& message) {
  // Without a colon, find() gives npos and the whole message comes back.
  return message.substr(0, message.find(':'));
}

}  // namespace

ParseResult OptionParser::parse(const std::vector<std::string>& args) {
  using Outcome = ParseResult::Outcome;
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // the library takes them last first
  // CallForHelp and ArgumentMismatch both derive from ParseError, so the general handler has to
  // stay last.
  try {
    impl_->app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {Outcome::Help, {}};
  } catch (const CLI::ArgumentMismatch& e) {
    return {Outcome::Error, optionNamed(e.what()) + " needs a value"};
  } catch (const CLI::ParseError& e) {
    return {Outcome::Error, e.what()};
  }
  // Tested before the leftovers, so "--version extra" still reports the version.
  if (impl_->versionAsked) return {Outcome::Version, {}};
  std::vector<std::string> extra = impl_->app.remaining();
  if (!extra.empty()) {
    const std::string& word = extra.front();
    // Only the first leftover is reported. A lone "-" fails the size test and counts as an
    // unexpected word.
    if (word.size() > 1 && word[0] == '-') return {Outcome::Error, "unknown option " + word};
    return {Outcome::Error, "unexpected word '" + word + "'"};
  }
  return {Outcome::Ok, {}};
}

}  // namespace eng::cli
