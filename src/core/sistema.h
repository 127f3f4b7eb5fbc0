#pragma once
// Operating-system failures in the words of the messages: Spanish, never the C library's
// English text.
#include <string>
#include <system_error>

namespace cv {

// What an errno value means ("no queda espacio en el disco", "permiso denegado", ...).
std::string CausaSistema(int codigo);
std::string CausaSistema(const std::error_code& ec);

}  // namespace cv
