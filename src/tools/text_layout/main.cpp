// velmira-text-layout: lays a text out with one of the game's text views, prints what the view
// reports as JSON and draws the text into a PNG, so a text can be checked by eye.
//   velmira-text-layout --view ui --key "Вельмира" --lang ru --size 684x192 --font-min 19
//       --font-max 75 --png title.png --json title.json
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "text/ibrellin_text.h"
#include "text/register_components.h"
#include "tools/text_layout/layout_options.h"
#include "tools/text_layout/text_layout.h"

namespace {

// Indented JSON, except that each line and character record stays on one line of its own.
std::string FormatReport(const nlohmann::json& report) {
  auto dump = [](const nlohmann::json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : report.items()) {
    out += (first ? "\n  " : ",\n  ") + nlohmann::json(key).dump() + ": ";
    first = false;
    if ((key == "lines" || key == "characters") && value.is_array() && !value.empty()) {
      out += "[";
      for (size_t i = 0; i < value.size(); ++i) out += (i ? ",\n    " : "\n    ") + dump(value[i], -1);
      out += "\n  ]";
    } else {
      out += dump(value, -1);
    }
  }
  return out + "\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vel;
  // The views write info lines on every query; only warnings reach the console (and the JSON).
  Log::SetConsoleEnabled(false);
  nlohmann::json warnings = nlohmann::json::array();
  Log::AddListener([&warnings](const LogLine& line) {
    if (line.level != LogLevel::Warning) return;
    std::fprintf(stderr, "warning: %s\n", line.text.c_str());
    warnings.push_back(line.text);
  });
  if (!Resources::MountDefault()) {
    std::fprintf(stderr, "no assets folder found (set VELMIRA_ASSETS or run from the checkout)\n");
    return 1;
  }
  ComponentRegistry::Instance().Add<BoxCollider>();
  RegisterTextComponents();

  LayoutOptions options;
  if (int code = ParseLayoutOptions(argc, argv, options); code >= 0) return code;

  World world;
  GameObject* parent = world.CreateObject("TextLayout");
  IBrellinText* view = CreateLayoutView(parent, options);
  if (!view) {
    std::fprintf(stderr, "the text view could not be created\n");
    return 1;
  }
  // Drawing first: the report's last query changes the rich-text view's text.
  bool pngOk = true;
  if (!options.png.empty()) pngOk = RenderLayoutPng(world, *view, options);
  nlohmann::json report = LayoutReport(*view, options);
  if (!options.png.empty()) report["png"] = pngOk ? nlohmann::json(options.png) : nlohmann::json(nullptr);
  report["warnings"] = warnings;

  const std::string text = FormatReport(report);
  if (options.json.empty() || options.json == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
  } else {
    std::ofstream file(options.json, std::ios::binary);
    file << text;
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", options.json.c_str());
      return 1;
    }
  }
  return pngOk ? 0 : 1;
}
