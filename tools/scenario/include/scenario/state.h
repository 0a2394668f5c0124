// What a program tells the scenario runner about its state, for `dump state` and
// `expect state NAME VALUE`. Header only, so that a program needs nothing else of the runner.
//
// Each runner executable links one program, which defines DescribeState below next to its
// WinMain. The runner calls it whenever a script looks at the state; it writes every field, in
// the order `dump state` prints them.
#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace scenario {

template <typename T>
concept Number = std::integral<T> && !std::same_as<std::remove_cv_t<T>, char>;

struct StateField {
  std::string name;
  std::string value;  // as `dump state` prints it
  bool text = false;  // value is a quoted text
};

class StateWriter {
 public:
  // A number, in decimal; unsigned types print unsigned, bool as 0 or 1.
  template <Number T>
  void Field(std::string_view name, T value) {
    Add(name, Format(value));
  }
  // An array: all its slots, space-separated.
  template <Number T>
  void Field(std::string_view name, std::span<const T> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text += ' ';
      text += Format(values[i]);
    }
    Add(name, std::move(text));
  }
  template <Number T, std::size_t N>
  void Field(std::string_view name, const T (&values)[N]) {
    Field(name, std::span<const T>(values, N));
  }
  // A text, in double quotes with `"` and `\` escaped as a script writes them.
  void Field(std::string_view name, std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    Add(name, quoted + '"', true);
  }

  const std::vector<StateField>& Fields() const { return fields_; }

 private:
  template <Number T>
  static std::string Format(T value) {
    if constexpr (std::is_signed_v<T>) {
      return std::to_string(static_cast<long long>(value));
    } else {
      return std::to_string(static_cast<unsigned long long>(value));
    }
  }
  void Add(std::string_view name, std::string value, bool text = false) {
    fields_.push_back(StateField{std::string(name), std::move(value), text});
  }

  std::vector<StateField> fields_;
};

// Defined by the program linked into the runner.
void DescribeState(StateWriter& out);

}  // namespace scenario
