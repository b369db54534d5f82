#pragma once
// Test support: a screen on the real 8 x 8 font and a Runtime over the headless backend, which
// plays a key script on a virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/script/key_script.h"
#include "editor/runtime/runtime.h"
#include "editor/runtime/screen.h"

namespace pellan {

inline Font LoadTestFont() {
  std::string error;
  std::optional<Font> font = Font::LoadDefault(error);
  if (!font) {
    ADD_FAILURE() << error;
    return Font{};
  }
  return *font;
}

inline KeyScript ParseTestScript(std::string_view text) {
  std::string error;
  std::optional<KeyScript> script = ParseKeyScript(text, error);
  if (!script) {
    ADD_FAILURE() << "key script: " << error;
    return {};
  }
  return *script;
}

struct HeadlessRig {
  explicit HeadlessRig(std::string_view script = "")
      : font(LoadTestFont()), screen(font), backend(ParseTestScript(script)), runtime(backend, screen) {}

  Font font;
  Screen screen;
  HeadlessBackend backend;
  Runtime runtime;
};

}  // namespace pellan
