#pragma once

#include "foundation/String.h"
#include "foundation/Texts.h"

class Settings;

// The two settings of the program's speech: Language (ru | en) and
// TextEncoding (KOI8-R | UTF-8). Letter case and a missing hyphen are forgiven.

// False when `text` names no language; `language` is then left as it was.
bool parseLanguage(const String& text, Language& language);
bool parseTextEncoding(const String& text, TextEncoding& encoding);

// The values of `settings`; a value that names nothing reads as the default
// (the range check has refused it already).
Language languageOf(const Settings& settings);
TextEncoding textEncodingOf(const Settings& settings);

// Speaks the language of `settings` and writes the console and the log in
// its encoding from now on. Called as soon as the settings are read, on the
// main thread, before the log is opened or any worker starts.
void applyTextSettings(const Settings& settings);
