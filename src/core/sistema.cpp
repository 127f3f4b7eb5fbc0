/*
 * Turns operating-system error codes into Spanish phrases for messages; the int overload maps
 * errno values, and the error_code overload sends generic and system codes through it and gives
 * any other code by its number only.
 */
#include "core/sistema.h"

#include <cerrno>

namespace cv {

// An errno value with no phrase of its own falls to the default, which names the number; 0 has its
// own phrase instead.
std::string CausaSistema(int codigo) {
    switch (codigo) {
        case 0: return "sin causa dada por el sistema";
        case ENOSPC: return "no queda espacio en el disco";
        case EDQUOT: return "se agotó la cuota de disco del usuario";
        case EFBIG: return "el archivo pasa del tamaño que se permite escribir";
        case EACCES: return "permiso denegado";
        case EPERM: return "operación no permitida";
        case EROFS: return "el disco es de solo lectura";
        case ENOENT: return "no existe";
        case ENOTDIR: return "una parte de la ruta no es una carpeta";
        case EISDIR: return "es una carpeta";
        case ELOOP: return "demasiados enlaces simbólicos";
        case ENAMETOOLONG: return "el nombre es demasiado largo";
        case EEXIST: return "ya existe";
        case EBUSY: return "está en uso";
        case ETXTBSY: return "es un programa en uso";
        case EXDEV: return "está en otro disco";
        case EIO: return "error de lectura o escritura en el disco";
        case EPIPE: return "el programa que leía la salida ya terminó";
        case EBADF: return "no está abierto";
        case EINVAL: return "argumento no válido";
        // EMFILE (the process limit) and ENFILE (the system-wide limit) share one phrase.
        case EMFILE:
        case ENFILE: return "hay demasiados archivos abiertos";
        case ENOMEM: return "no hay memoria suficiente";
        case EAGAIN: return "no está disponible por ahora";
        case EINTR: return "la operación se interrumpió";
        case ENXIO: return "el dispositivo no existe o no responde";
        case ENODEV: return "el dispositivo no lo permite";
        case ESTALE: return "el archivo de red ya no es válido";
        case ETIMEDOUT: return "se agotó el tiempo de espera";
        default: return "error del sistema número " + std::to_string(codigo);
    }
}

std::string CausaSistema(const std::error_code& ec) {
    // Values of other categories need not be errno values, so mapping them could give an unrelated
    // phrase; they are reported by number.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) return CausaSistema(ec.value());
    return "error del sistema número " + std::to_string(ec.value());
}

}  // namespace cv
