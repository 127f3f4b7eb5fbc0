#pragma once
// Text helpers: the replace-all of the calculation driver and the quote file's code page.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// Replace-all from a 1-based start position: each occurrence of `buscar` at or after
// `inicio` becomes `reemplazo`; the search resumes after the inserted text, so a
// replacement that contains `buscar` is not replaced again. An empty `buscar` or a start
// beyond the text returns the text unchanged; a start below 1 counts as 1.
std::string Reemplazar(std::string_view texto, std::string_view buscar,
                       std::string_view reemplazo, int inicio = 1);

// Windows-1252 bytes to UTF-8. The five bytes that code page leaves undefined map to the
// C1 control characters of the same value, so every byte survives a round trip.
std::string Cp1252AUtf8(std::string_view bytes);
// UTF-8 to Windows-1252. A character the code page cannot hold, or a malformed UTF-8
// sequence (one "?" per byte run that cannot start or continue a character: overlong forms,
// surrogates, cut sequences), becomes "?"; `perdida` (when given) tells whether that happened.
std::string Utf8ACp1252(std::string_view utf8, bool* perdida = nullptr);

// ASCII upper case plus the lower-case letters of Latin-1 in UTF-8 (á→Á, ñ→Ñ, ü→Ü, ç→Ç ...);
// ß and ÿ, which have no capital there, and every other byte stay as they are.
std::string Mayusculas(std::string_view utf8);

// Trims blanks (spaces and tabs) at both ends.
std::string Recortar(std::string_view texto);

// Where a text stops being UTF-8: the position of the first byte that cannot start or continue
// a character (overlong forms, surrogates, cut sequences); nothing for a valid text.
std::optional<size_t> ErrorUtf8(std::string_view texto);
// The same text with every such byte run replaced by U+FFFD, so that the fault stays visible.
std::string RepararUtf8(std::string_view texto);
// The characters of a UTF-8 text that Windows-1252 cannot hold, each once, in order of
// appearance, written for a message: "Ω" (U+03A9); a malformed byte as the byte 0xE9.
std::vector<std::string> FueraDeCp1252(std::string_view utf8);

}  // namespace cv
