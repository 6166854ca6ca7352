#pragma once
// Every key the game keeps in its save and the damaged values a save can hold for it: empty, a
// megabyte long, not a number, below zero, huge, of the other kind (a text where a whole number
// belongs and the reverse), cut short, and a row whose type word does not match its value (an
// edited file). The table test reads each of them as the game does; the whole-game test starts
// the game on saves holding them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/key_value_store.h"

namespace damaged {

using eng::StoreValue;

// What a key holds when the game writes it.
enum class Kind { Int, Real, Text };

// Where the game reads (and writes) the key, and so what the player does for it to be used.
enum class Plays {
  Squish,        // the play screen: squish, collect, back home
  Achievements,  // the achievements tab (its list reads its key)
  RatingPopup,   // a return home brings the rating popup, which is dismissed
  DunkBall,      // the dunk ball menu, its shop (an ad ball watched), a kick, the run lost
  ColorMatch,    // the colour match game started and left
  TwoSlideJump,  // the two-slide-jump menu's Play (stores the volume)
};

struct KeyCase {
  const char* key;
  Kind kind;
  Plays plays;
  StoreValue fallback;   // what the game reads when the key is missing or unusable
  const char* cutShort;  // a good value of the key with its end cut off
  bool read = true;      // something in the game reads it
  // Written with each damaged value so that the game gets to use it: the slimes a DIY text
  // describes, a rating popup one return away, or a dunk ball shop that reads the balls it
  // owns rather than giving the first one afresh.
  const char* alongKey = nullptr;
  int alongValue = 0;
};

inline const KeyCase kKeys[] = {
    {"Key_Coin", Kind::Int, Plays::Squish, 0, nullptr},
    {"Key_Gem", Kind::Int, Plays::Squish, 0, nullptr},
    {"Key_Varate", Kind::Int, Plays::Squish, 1, nullptr},
    {"Key_Slime_Created", Kind::Int, Plays::Squish, 0, nullptr},
    {"Key_FirstPlay", Kind::Int, Plays::Squish, 0, nullptr},
    {"Key_Unlock_Slime", Kind::Text, Plays::Squish, std::string(), "Bubblegum,Gal"},
    {"Key_Color_Unlock", Kind::Text, Plays::Squish, std::string(), "Red,Bl"},
    {"Key_Decoration_Unlock", Kind::Text, Plays::Squish, std::string(), "Heart,St"},
    {"Time_Spin", Kind::Text, Plays::Squish, std::string(), "10:30:00|22:1"},
    {"Rate_Complete", Kind::Int, Plays::Squish, 0, nullptr},
    {"Rate_Number_Now", Kind::Int, Plays::RatingPopup, 3, nullptr},
    {"Rate_Number_Total", Kind::Int, Plays::RatingPopup, 5, nullptr, true, "Rate_Number_Now", 1},
    {"DIY_Slime_Save", Kind::Text, Plays::Squish, std::string(), "Blob%Gl", true, "Key_Slime_Created", 2},
    {"DIY_Slime_Color_Save", Kind::Text, Plays::Squish, std::string(), "1,0.5,0,%0,0", true,
     "Key_Slime_Created", 2},
    {"DIY_Slime_Topping_And_Color", Kind::Text, Plays::Squish, std::string(), ";heart:1&0&0|0&1", true,
     "Key_Slime_Created", 2},
    {"Slime_Create", Kind::Int, Plays::Squish, 0, nullptr},
    {"Slime_Unlock", Kind::Int, Plays::Squish, 0, nullptr},
    {"Time_Play", Kind::Real, Plays::Squish, 0.0, nullptr},
    {"Achivement_Unlock", Kind::Text, Plays::Achievements, std::string(), "1,2,"},
    // Kept by the sound manager's class but read and written by nothing: the game must only start.
    {"Sound_Key_Check", Kind::Int, Plays::Squish, 0, nullptr, false},
    {"ball", Kind::Int, Plays::DunkBall, 0, nullptr},
    {"credit", Kind::Int, Plays::DunkBall, 0, nullptr},
    {"bscore", Kind::Int, Plays::DunkBall, 0, nullptr},
    {"nbads", Kind::Int, Plays::DunkBall, 0, nullptr},
    {"own", Kind::Text, Plays::DunkBall, std::string(), "AQEAAA", true, "init", 1},
    {"init", Kind::Int, Plays::DunkBall, 0, nullptr},
    {"watch3", Kind::Int, Plays::DunkBall, 0, nullptr},
    {"BestColorMatch", Kind::Int, Plays::ColorMatch, 0, nullptr},
    {"Best", Kind::Int, Plays::TwoSlideJump, 0, nullptr},
    {"Vol", Kind::Real, Plays::TwoSlideJump, 1.0, nullptr},
};

inline void PrintTo(const KeyCase& k, std::ostream* os) {
  *os << k.key;
}

// The damage a value stands for.
enum class Damage {
  OtherKind,   // of another kind than the key's (or a real that is not finite): the default is used
  OutOfRange,  // a number of the right kind past what the game expects
  BadText,     // a text of the right kind that does not read as the key's form
  Oversized,   // a megabyte
  RowType,     // written straight into the save's table with a type word its value does not match
  Missing,     // not in the save at all (a new save)
};

struct BadValue {
  std::string what;
  StoreValue value;
  Damage damage;
  // The type word of a RowType row ("int" holding a text).
  const char* rowType = nullptr;
};

inline const std::string& megabyte() {
  static const std::string m(size_t(1) << 20, '7');
  return m;
}

// The damaged values for a key: the same list for every key of a kind, plus its cut-short form.
inline std::vector<BadValue> badValuesFor(const KeyCase& k) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<BadValue> v;
  switch (k.kind) {
    case Kind::Int:
      v = {{"empty text", std::string(), Damage::OtherKind},
           {"megabyte of digits", megabyte(), Damage::OtherKind},
           {"not a number", std::string("twelve"), Damage::OtherKind},
           {"number as text", std::string("12"), Damage::OtherKind},
           {"real", 2.5, Damage::OtherKind},
           {"negative", -5, Damage::OutOfRange},
           {"lowest int", INT_MIN, Damage::OutOfRange},
           {"highest int", INT_MAX, Damage::OutOfRange},
           {"int row holding text", std::string("abc"), Damage::RowType, "int"}};
      break;
    case Kind::Real:
      v = {{"empty text", std::string(), Damage::OtherKind},
           {"not a number", std::string("x"), Damage::OtherKind},
           {"int", 7, Damage::OtherKind},
           {"nan", nan, Damage::OtherKind},
           {"infinity", inf, Damage::OtherKind},
           {"negative", -1e9, Damage::OutOfRange},
           {"huge", 1e300, Damage::OutOfRange},
           {"real row holding text", std::string("abc"), Damage::RowType, "real"}};
      break;
    case Kind::Text:
      v = {{"empty", std::string(), Damage::BadText},
           {"megabyte", megabyte(), Damage::Oversized},
           {"separators only", std::string("%%,,;;::||&&"), Damage::BadText},
           {"negative number", std::string("-1"), Damage::BadText},
           {"huge number", std::string("99999999999999999999999"), Damage::BadText},
           {"int", 5, Damage::OtherKind},
           {"real", 0.5, Damage::OtherKind},
           {"text row holding an int", 5, Damage::RowType, "text"}};
      if (k.cutShort) v.push_back({"cut short", std::string(k.cutShort), Damage::BadText});
      break;
  }
  return v;
}

inline bool sameValue(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* d = std::get_if<double>(&a)) {
    const double e = std::get<double>(b);
    return *d == e || (*d != *d && e != e);
  }
  return a == b;
}

// A good value of the key's kind, written after the damage (`text` for a text key; the next
// spin time is always a real one).
inline StoreValue goodValue(const KeyCase& k, std::string text = "") {
  switch (k.kind) {
    case Kind::Int:
      return 1;
    case Kind::Real:
      return 0.5;
    case Kind::Text:
      break;
  }
  return k.key == std::string_view("Time_Spin") ? std::string("10:30:00|22:12:2026") : text;
}

inline void put(eng::KeyValueStore& store, std::string_view key, const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value))
    store.setInt(key, *i);
  else if (auto* d = std::get_if<double>(&value))
    store.setReal(key, *d);
  else
    store.setText(key, std::get<std::string>(value));
}

// The row as an edited file would hold it, through a connection of its own.
inline void putRow(const std::filesystem::path& dataDir, std::string_view key, const char* type,
                   const StoreValue& value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / "save.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store(key, type, value) VALUES(?1, ?2, ?3)", -1,
                               &st, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, type, -1, SQLITE_STATIC);
  if (auto* i = std::get_if<int>(&value))
    sqlite3_bind_int(st, 3, *i);
  else if (auto* d = std::get_if<double>(&value))
    sqlite3_bind_double(st, 3, *d);
  else
    sqlite3_bind_text(st, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Writes the damaged value as the save would hold it: through the store, or as an edited row.
inline void damage(eng::KeyValueStore& store, const std::filesystem::path& dataDir, std::string_view key,
                   const BadValue& bad) {
  if (bad.rowType)
    putRow(dataDir, key, bad.rowType, bad.value);
  else
    put(store, key, bad.value);
}

// The warning the store-access reads give for a value of another kind (or a real that is not
// finite) that they replace by the default.
inline std::string otherKindLine(std::string_view key) {
  return "the saved \"" + std::string(key) + "\" is not";
}
// The warning the save gives for a row whose value does not match its type word.
inline std::string rowTypeLine(std::string_view key, const char* type) {
  return "the save's \"" + std::string(key) + "\" is stored as \"" + type + "\"";
}

}  // namespace damaged
