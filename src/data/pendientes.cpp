/*
 * Keeps pending usage records in a text file, one escaped line per record, and serializes changes
 * between programs with an exclusive flock on a separate ".bloqueo" file. Agregar and Escribir
 * take the lock, read the lines and write the new content through EscribirLineas. EscribirLineas
 * writes a ".nuevo" file, syncs it and renames it over the original, or deletes the file when no
 * lines remain. Leer tries to take the lock but reads without it if it cannot. Escribir takes each
 * record out of the file before handing it to the caller's function, and restores it from a
 * hard-linked ".enviando" copy when it was not taken.
 */
#include "data/pendientes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "core/sistema.h"

namespace cv::datos {

namespace fs = std::filesystem;

namespace {

std::string Causa() { return CausaSistema(errno); }

// Escaping tab, line feed and carriage return keeps each record on one line, with tabs only as
// separators. The backslash itself is escaped so that Interpretar can undo every escape without
// ambiguity.
std::string Escapar(const std::string& s) {
    std::string e;
    for (char c : s) {
        switch (c) {
            case '\\': e += "\\\\"; break;
            case '\t': e += "\\t"; break;
            case '\n': e += "\\n"; break;
            case '\r': e += "\\r"; break;
            default: e += c;
        }
    }
    return e;
}

std::string Linea(const RegistroUso& r) {
    return Escapar(r.usu_cotiza) + '\t' + Escapar(r.fec_cotiza) + '\t' + Escapar(r.age_cotiza) + '\t' +
           Escapar(r.plan_cotiza);
}

// Returns nothing for a line ending in a lone backslash, for an unknown escape, or for any field
// count other than four.
std::optional<RegistroUso> Interpretar(const std::string& linea) {
    std::vector<std::string> campos(1);
    for (size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        if (c == '\t') {
            campos.emplace_back();
        } else if (c == '\\') {
            if (++i == linea.size()) return std::nullopt;
            switch (linea[i]) {
                case '\\': campos.back() += '\\'; break;
                case 't': campos.back() += '\t'; break;
                case 'n': campos.back() += '\n'; break;
                case 'r': campos.back() += '\r'; break;
                default: return std::nullopt;
            }
        } else {
            campos.back() += c;
        }
    }
    if (campos.size() != 4) return std::nullopt;
    return RegistroUso{campos[0], campos[1], campos[2], campos[3]};
}

// Exclusive use of the file between programs (and between two objects of one program).
class Cerrojo {
public:
    explicit Cerrojo(const fs::path& ruta) {
        std::error_code ec;
        // Errors while creating the folder are ignored here; if the folder is missing, the open
        // below fails and reports it.
        fs::create_directories(ruta.parent_path(), ec);
        const fs::path nombre = ruta.string() + ".bloqueo";
        fd_ = ::open(nombre.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) throw ErrorPendientes("no se pudo abrir " + nombre.string() + ": " + Causa());
        // Blocks until every other holder closes its descriptor. A signal that interrupts the wait
        // just retries.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const std::string m = "no se pudo bloquear " + nombre.string() + ": " + Causa();
            ::close(fd_);
            throw ErrorPendientes(m);
        }
    }
    // Closing the descriptor releases the lock.
    ~Cerrojo() { ::close(fd_); }
    Cerrojo(const Cerrojo&) = delete;
    Cerrojo& operator=(const Cerrojo&) = delete;

private:
    int fd_;
};

std::vector<std::string> LeerLineas(const fs::path& ruta) {
    std::vector<std::string> lineas;
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        // A missing file means there are no pending records; a file that exists but cannot be
        // opened is an error.
        if (!fs::exists(ruta)) return lineas;
        throw ErrorPendientes("no se pudo leer " + ruta.string());
    }
    for (std::string l; std::getline(f, l);)
        if (!l.empty()) lineas.push_back(std::move(l));
    if (f.bad()) throw ErrorPendientes("no se pudo leer " + ruta.string());
    return lineas;
}

void EscribirLineas(const fs::path& ruta, const std::vector<std::string>& lineas) {
    // When no lines are left the file is removed rather than left empty. An already missing file
    // is not an error for std::filesystem::remove.
    if (lineas.empty()) {
        std::error_code ec;
        fs::remove(ruta, ec);
        if (ec) throw ErrorPendientes("no se pudo borrar " + ruta.string() + ": " + CausaSistema(ec));
        return;
    }
    std::string contenido;
    for (const auto& l : lineas) contenido += l + '\n';
    const fs::path temporal = ruta.string() + ".nuevo";
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw ErrorPendientes("no se pudo crear " + temporal.string() + ": " + Causa());
    size_t hecho = 0;
    while (hecho < contenido.size()) {
        const ssize_t n = ::write(fd, contenido.data() + hecho, contenido.size() - hecho);
        // A signal that interrupts the write is retried. A write of zero bytes counts as a
        // failure, so the loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string m = "no se pudo escribir " + temporal.string() + ": " + Causa();
            ::close(fd);
            ::unlink(temporal.c_str());
            throw ErrorPendientes(m);
        }
        hecho += static_cast<size_t>(n);
    }
    // On disk before it replaces the old content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string m = "no se pudo escribir " + temporal.string() + ": " + Causa();
        ::unlink(temporal.c_str());
        throw ErrorPendientes(m);
    }
    // rename replaces the old file in one step, so a reader sees either the old content or the new
    // one.
    if (::rename(temporal.c_str(), ruta.c_str()) != 0) {
        const std::string m = "no se pudo reemplazar " + ruta.string() + ": " + Causa();
        ::unlink(temporal.c_str());
        throw ErrorPendientes(m);
    }
}

}  // namespace

fs::path RutaUsosPendientes() {
    // An empty variable counts as unset. With neither variable set, the system's temporary folder
    // is used.
    const char* estado = std::getenv("XDG_STATE_HOME");
    const char* casa = std::getenv("HOME");
    fs::path base = estado && *estado ? fs::path(estado)
                    : casa && *casa   ? fs::path(casa) / ".local" / "state"
                                      : fs::temp_directory_path();
    return base / "cotizador-vida" / "cotizavida-pendientes.txt";
}

std::vector<RegistroUso> UsosPendientes::Leer() const {
    // Every change is a rename, so the file reads whole even without the lock, which a
    // read-only folder may not let us take.
    std::optional<Cerrojo> c;
    try {
        c.emplace(ruta_);
    } catch (const ErrorPendientes&) {
    }
    std::vector<RegistroUso> r;
    for (const auto& l : LeerLineas(ruta_))
        if (auto x = Interpretar(l)) r.push_back(std::move(*x));
    return r;
}

void UsosPendientes::Agregar(const RegistroUso& r) {
    // The read, the append and the rewrite all happen under one lock, so two programs adding at
    // once cannot lose each other's record. The new record goes last, which keeps the file oldest
    // first.
    Cerrojo c(ruta_);
    auto lineas = LeerLineas(ruta_);
    lineas.push_back(Linea(r));
    EscribirLineas(ruta_, lineas);
}

size_t UsosPendientes::Escribir(const std::function<Resultado(const RegistroUso&)>& escribir) {
    Cerrojo c(ruta_);
    const fs::path respaldo = ruta_.string() + ".enviando";
    // Left by a program that stopped while a record was being written: that record counts as
    // written, since it may have reached the agent system and must not go twice.
    ::unlink(respaldo.c_str());
    auto lineas = LeerLineas(ruta_);
    size_t escritos = 0;
    // After a record is written, the next one shifts into position i. So i advances only when the
    // line stays: one that does not parse, or a record not taken.
    for (size_t i = 0; i < lineas.size();) {
        const auto r = Interpretar(lineas[i]);
        if (!r) {
            ++i;
            continue;
        }
        // Out of the file before it is handed over: a file that cannot be changed stops the
        // sending here, and a record written is never written again.
        auto resto = lineas;
        resto.erase(resto.begin() + static_cast<std::ptrdiff_t>(i));
        // The hard link keeps the current content under the ".enviando" name. EscribirLineas then
        // renames a new file over ruta_, so the link still holds the old content, including this
        // record. If the link cannot be made, only a rewrite can bring the record back.
        const bool conRespaldo = ::link(ruta_.c_str(), respaldo.c_str()) == 0;
        try {
            EscribirLineas(ruta_, resto);
        } catch (const ErrorPendientes&) {
            if (conRespaldo) ::unlink(respaldo.c_str());
            throw;
        }
        const Resultado res = escribir(*r);
        if (res == Resultado::Escrito) {
            if (conRespaldo) ::unlink(respaldo.c_str());
            lineas = std::move(resto);
            ++escritos;
            continue;
        }
        // Not taken: the file as it was. The old content kept under the second name comes back
        // by a rename, which needs no free space; without it the file is written again.
        if (!conRespaldo || ::rename(respaldo.c_str(), ruta_.c_str()) != 0) {
            if (conRespaldo) ::unlink(respaldo.c_str());
            try {
                EscribirLineas(ruta_, lineas);
            } catch (const ErrorPendientes& e) {
                throw ErrorPendientes("el registro de uso de " + r->usu_cotiza + " del " + r->fec_cotiza + " (" +
                                      r->plan_cotiza + ") no se pudo volver a guardar: " + e.what());
            }
        }
        // Detener stops right after the record has been restored, so the records after it are
        // never handed over.
        if (res == Resultado::Detener) break;
        ++i;
    }
    // Example: records A, B and C answered Escrito, Rechazado and Escrito leave only B in the
    // file, and the call returns 2.
    return escritos;
}

}  // namespace cv::datos
