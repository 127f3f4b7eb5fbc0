/*
 * Turns the text of one CSV source into field names and typed rows. LeerCsv scans the bytes once
 * and builds cells that each carry a flag telling whether the cell was quoted. It then checks the
 * header and converts every data cell: quoted cells stay text, and unquoted ones go through
 * ValorDeCeldaSinComillas, which tries an integer, then a real, then falls back to text.
 * LeerArchivoCsv reads a whole file and hands its bytes to LeerCsv, with the file name used in
 * messages. Every failure is an ErrorBaseDatos naming the source and, where it is known, the line.
 */
#include "data/csv.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "data/errores.h"

namespace cv::datos {

namespace {

// True for an optional minus followed by at least one digit. The sign is skipped only when more
// characters follow, so a lone "-" is tested as a character and fails; the empty string fails at
// the next check.
bool EsEnteroCsv(std::string_view s) {
    size_t i = (s.size() > 1 && s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool EsRealCsv(std::string_view s) {
    // -?digits[.digits][e[+-]digits] with at least one digit before or after the point
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    size_t digitos = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digitos;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digitos;
    }
    // A point with no digit on either side ("." or "-.") is not a number, while "5." and ".5" both
    // pass.
    if (digitos == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
        // An exponent mark needs digits, so "1e" and "1e+" fail here and end up as text.
        if (exp == 0) return false;
    }
    // Anything after the number, as in "1.5kg", leaves i short of the end and makes the cell text.
    return i == s.size();
}

}  // namespace

Valor ValorDeCeldaSinComillas(std::string_view celda) {
    if (celda.empty()) return Valor();
    if (EsEnteroCsv(celda)) {
        int64_t n = 0;
        auto [p, ec] = std::from_chars(celda.data(), celda.data() + celda.size(), n);
        // The shape check accepts digits of any length, so a whole number too large for int64_t
        // fails here and falls through. "99999999999999999999" also has the shape of a real and
        // becomes a double, while a real beyond double's range such as "1e999" fails that
        // conversion too and ends as text.
        if (ec == std::errc() && p == celda.data() + celda.size()) return Valor(n);
    }
    if (EsRealCsv(celda)) {
        double x = 0;
        auto [p, ec] = std::from_chars(celda.data(), celda.data() + celda.size(), x);
        if (ec == std::errc() && p == celda.data() + celda.size()) return Valor(x);
    }
    return Valor(std::string(celda));
}

ArchivoCsv LeerCsv(std::string_view c, const std::string& nombre) {
    struct Celda {
        std::string texto;
        bool comillas = false;
    };
    std::vector<std::vector<Celda>> registros;
    std::vector<int> lineas;  // line of the start of each record, for messages
    std::vector<Celda> registro;
    Celda celda;
    int linea = 1, lineaRegistro = 1;
    size_t i = 0;
    // Leading UTF-8 byte order mark, as some editors write it.
    if (c.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    auto cerrarRegistro = [&] {
        registro.push_back(std::move(celda));
        celda = Celda{};
        // A line with nothing on it closes as one unquoted empty cell and is dropped, so blank
        // lines are skipped. A line holding only "" counts as a record of one empty text.
        bool vacio = registro.size() == 1 && registro[0].texto.empty() && !registro[0].comillas;
        if (!vacio) {
            registros.push_back(std::move(registro));
            lineas.push_back(lineaRegistro);
        }
        registro.clear();
    };
    while (i < c.size()) {
        char ch = c[i];
        // A quote opens a quoted cell only as the cell's first character; a quote later in an
        // unquoted cell is kept as an ordinary character.
        if (ch == '"' && celda.texto.empty() && !celda.comillas) {
            celda.comillas = true;
            ++i;
            for (;;) {
                if (i >= c.size())
                    throw ErrorBaseDatos(nombre + ", línea " + std::to_string(linea) + ": falta cerrar las comillas.");
                if (c[i] == '"') {
                    // A doubled quote inside quotes stands for one quote character and does not
                    // close the cell.
                    if (i + 1 < c.size() && c[i + 1] == '"') {
                        celda.texto += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Line feeds inside quotes belong to the cell but still advance the line count, so
                // later messages name the right line.
                if (c[i] == '\n') ++linea;
                celda.texto += c[i++];
            }
            // After the closing quote only a comma, a line end or the end of the text may follow.
            // A CR is let through here and checked again by the main loop.
            if (i < c.size() && c[i] != ',' && c[i] != '\n' && c[i] != '\r')
                throw ErrorBaseDatos(nombre + ", línea " + std::to_string(linea) +
                                     ": hay texto después de las comillas de cierre.");
            continue;
        }
        if (ch == ',') {
            registro.push_back(std::move(celda));
            celda = Celda{};
            ++i;
        } else if (ch == '\r' && i + 1 < c.size() && c[i + 1] == '\n') {
            // The CR of a CRLF pair is skipped so that the LF alone ends the record. A lone CR
            // falls into the last branch and is kept as text.
            ++i;
        } else if (ch == '\n') {
            cerrarRegistro();
            ++i;
            lineaRegistro = ++linea;
        } else {
            // Reached when a closing quote is followed by a lone CR, which the check after the
            // quotes let through.
            if (celda.comillas)
                throw ErrorBaseDatos(nombre + ", línea " + std::to_string(linea) +
                                     ": hay texto después de las comillas de cierre.");
            celda.texto += ch;
            ++i;
        }
    }
    // A last line without a line feed still forms a record.
    if (!celda.texto.empty() || celda.comillas || !registro.empty()) cerrarRegistro();

    if (registros.empty()) throw ErrorBaseDatos(nombre + ": falta la fila de encabezados con los nombres de los campos.");
    ArchivoCsv r;
    std::set<std::string> vistos;
    for (auto& h : registros[0]) {
        if (h.texto.empty()) throw ErrorBaseDatos(nombre + ": hay un nombre de campo vacío en el encabezado.");
        std::string plegado = h.texto;
        // Names are compared with ASCII letters lower-cased, so "Id" and "ID" count as repeated.
        // The name kept is the one as written.
        for (char& ch : plegado)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (!vistos.insert(plegado).second)
            throw ErrorBaseDatos(nombre + ": el campo \"" + h.texto + "\" está repetido.");
        r.campos.push_back(h.texto);
    }
    for (size_t k = 1; k < registros.size(); ++k) {
        // Row width is checked only after the whole text has been split, so the message can name
        // the line where the row starts.
        if (registros[k].size() != r.campos.size())
            throw ErrorBaseDatos(nombre + ", línea " + std::to_string(lineas[k]) + ": tiene " +
                                 std::to_string(registros[k].size()) + " campos y el encabezado " +
                                 std::to_string(r.campos.size()) + ".");
        std::vector<Valor> fila;
        fila.reserve(registros[k].size());
        for (auto& cel : registros[k])
            fila.push_back(cel.comillas ? Valor(std::move(cel.texto)) : ValorDeCeldaSinComillas(cel.texto));
        r.filas.push_back(std::move(fila));
        r.lineas.push_back(lineas[k]);
    }
    return r;
}

ArchivoCsv LeerArchivoCsv(const std::filesystem::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    if (!in) throw ErrorBaseDatos("No se pudo leer el archivo " + archivo.string() + ".");
    std::ostringstream ss;
    ss << in.rdbuf();
    return LeerCsv(ss.str(), archivo.filename().string());
}

}  // namespace cv::datos
