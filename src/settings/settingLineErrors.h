#pragma once

#include <string>

#include "foundation/String.h"

class Settings;

// The lines that follow a settings-file message: where (file, line and
// column), the line itself with a caret under the place, and what to do.
// `raw` is the line as read, line end included.

// For a line whose key is unknown or missing; suggests the nearest key of `known`.
std::string unknownSettingExplanation(const String& fileName, int lineNumber,
                                      const std::string& raw, const Settings& known);
// For a line whose value its setting cannot hold: the caret is under the value.
std::string badValueExplanation(const String& fileName, int lineNumber, const std::string& raw);

// The key of `known` nearest to `name` when it is close enough to be a typo
// (letter case ignored, a few letters wrong); empty otherwise.
std::string nearestKey(const std::string& name, const Settings& known);
