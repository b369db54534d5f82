#pragma once
// The template language of formatted output ("#", ".", "+", "^^^^", "\ \", "&", "!", "_").
// One implementation serves the screen and the files; the file formats depend on it
// character for character.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pellan {

using FormatItem = std::variant<double, std::string>;

// Text that printing `items` through `pattern` produces (no line end). Fields take the items in
// order; after the last item the template is printed up to its next field (or its end); items
// left at the template's end start it again. A number given to a text field prints as its
// shortest exact decimal text; a text given to a numeric field prints right-aligned in the
// field's width ("%" in front when longer). A number that rounds to zero prints no minus.
std::string FormatUsing(std::string_view pattern, const std::vector<FormatItem>& items);

}  // namespace pellan
