#include "cli/lote.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "core/sistema.h"
#include "core/texto.h"

namespace cv::cli {

// The limit's value is also written out in the texts of the reader's messages, so changing it
// without them fails the build.
static_assert(kMaximoRenglonLote == 65536, "the messages and the manual page say 65,536 bytes");

// linea_ takes the line on which this record starts, and siguiente_ counts every line feed
// consumed, quoted ones included. So Linea() names the file's own line even after records that
// span several lines.
bool LectorCsv::Siguiente(std::vector<std::string>& campos) {
    campos.clear();
    linea_ = siguiente_;
    std::string campo;
    bool entreComillas = false, hayAlgo = false, citado = false;
    long bytes = 0;
    for (;;) {
        const int c = in_.get();
        // Bytes are counted only for characters actually read, so the error comes on byte 65,537
        // of one record and never at end of input.
        if (c != std::char_traits<char>::eof() && ++bytes > kMaximoRenglonLote)
            throw ErrorUso("Línea " + std::to_string(linea_) + ": el renglón pasa de 65,536 bytes, más de lo que ocupa cualquier cotización" +
                           (entreComillas ? " (¿faltan unas comillas de cierre?)" : "") + "; el lote se detiene.");
        if (c == std::char_traits<char>::eof()) {
            // A read that fails is not the end of the batch.
            if (in_.bad()) throw std::runtime_error("No se pudo leer el lote en la línea " + std::to_string(siguiente_) + ": " +
                                                    CausaSistema(errno) + ".");
            if (entreComillas) throw ErrorUso("Línea " + std::to_string(linea_) + ": falta cerrar unas comillas.");
            // hayAlgo separates a clean end from a last record with no final line feed. After
            // "a,b\n" the next call reads only EOF and returns false; for "a,b" with no line feed
            // it returns {"a","b"}.
            if (!hayAlgo && campos.empty()) return false;
            campos.push_back(std::move(campo));
            return true;
        }
        hayAlgo = true;
        const char ch = static_cast<char>(c);
        if (entreComillas) {
            if (ch == '"') {
                // Inside quotes, a doubled quote gives one literal quote and a single quote closes
                // the field. For "say ""hi""" the field is say "hi".
                if (in_.peek() == '"') {
                    in_.get();
                    campo += '"';
                } else {
                    entreComillas = false;
                }
            } else {
                // A line break inside quotes stays in the field but is still counted, so later
                // line numbers stay right.
                if (ch == '\n') ++siguiente_;
                campo += ch;
            }
            continue;
        }
        // A quote opens quoting only as the field's first character and only once. In ab"c the
        // quote is kept as text, and after a closed "" a further quote is also literal.
        if (ch == '"' && campo.empty() && !citado) {
            entreComillas = citado = true;
        } else if (ch == ',') {
            campos.push_back(std::move(campo));
            campo.clear();
            // citado is per field; clearing it lets the next field start a quoted section again.
            citado = false;
        } else if (ch == '\n') {
            ++siguiente_;
            if (!campo.empty() && campo.back() == '\r' && !citado) campo.pop_back();
            campos.push_back(std::move(campo));
            return true;
        } else if (ch == '\r' && in_.peek() == '\n') {
            // the line feed ends the record
        } else {
            campo += ch;
        }
    }
}

namespace {

using Campo = std::optional<std::string> Peticion::*;

// Built once on first use. These are the header columns that each set one optional text of the
// Peticion; id, abrir and riesgo_selecto are handled apart by their callers.
const std::map<std::string, Campo>& CamposEncabezado() {
    static const std::map<std::string, Campo> m = {
        {"nombre", &Peticion::nombre},
        {"edad", &Peticion::edad},
        {"fecha_nacimiento", &Peticion::fechaNacimiento},
        {"sexo", &Peticion::sexo},
        {"fuma", &Peticion::fuma},
        {"moneda", &Peticion::moneda},
        {"forma_pago", &Peticion::formaPago},
        {"suma_asegurada", &Peticion::sumaAsegurada},
        {"prima_global", &Peticion::primaGlobal},
        {"numero_agente", &Peticion::numeroAgente},
        {"agente", &Peticion::agente},
        {"extraprima_ocupacional", &Peticion::extraprimaOcupacional},
        {"extraprima_medica", &Peticion::extraprimaMedica},
        {"tasa_interes", &Peticion::tasaInteres},
        {"tipo_incremento", &Peticion::tipoIncremento},
        {"aportaciones", &Peticion::aportaciones},
        {"monto_aportacion", &Peticion::montoAportacion},
        {"fondo_final", &Peticion::fondoFinal},
        {"edad_tutor", &Peticion::edadTutor},
    };
    return m;
}

const std::vector<std::string>& CamposLinea() {
    static const std::vector<std::string> c = {"producto",   "plazo_pago",     "plazo_seguro", "edad_menor",
                                               "edad_alcanzada", "participacion", "incremento",   "beneficios"};
    return c;
}

// "plazo_pago_3" is the column "plazo_pago" of line 3; a name without a suffix is line 1.
bool ColumnaDeLinea(const std::string& columna, std::string& campo, int& linea) {
    for (const auto& c : CamposLinea()) {
        if (columna == c) {
            campo = c;
            linea = 1;
            return true;
        }
        if (columna.rfind(c + "_", 0) == 0) {
            const std::string n = columna.substr(c.size() + 1);
            if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) continue;
            linea = std::stoi(n);
            if (linea < 1 || linea > 10) return false;
            campo = c;
            return true;
        }
    }
    return false;
}

// A column is known if it is one of the three special ones, a prospect field, or a line field with
// a valid suffix.
bool Conocida(const std::string& columna) {
    std::string campo;
    int linea;
    return columna == "id" || columna == "abrir" || columna == "riesgo_selecto" || CamposEncabezado().count(columna) ||
           ColumnaDeLinea(columna, campo, linea);
}

}  // namespace

// Passing no column names makes every text fault in the header itself read as "El encabezado".
void ComprobarColumnas(const std::vector<std::string>& columnas) {
    ComprobarTextos({}, columnas);
    // Each datum once: "producto" and "producto_1" are the same one.
    std::map<std::string, std::string> vistas;
    for (const auto& c : columnas) {
        // Compared after Recortar, so a name with stray spacing is judged, and deduplicated, by
        // its Recortar form.
        const std::string columna = Recortar(c);
        if (!Conocida(columna)) throw ErrorUso("La columna \"" + c + "\" no es una columna del lote.");
        std::string campo, clave = columna;
        int linea;
        // Line columns are keyed by field and line number. "producto", "producto_1" and
        // "producto_01" all become producto_1 and clash here.
        if (ColumnaDeLinea(columna, campo, linea)) clave = campo + "_" + std::to_string(linea);
        auto [otra, nueva] = vistas.emplace(clave, columna);
        if (nueva) continue;
        // The same spelling twice and two spellings of one datum get different messages, the
        // second naming both columns.
        if (otra->second == columna) throw ErrorUso("La columna \"" + columna + "\" está dos veces en el encabezado.");
        throw ErrorUso("Las columnas \"" + otra->second + "\" y \"" + columna + "\" son el mismo dato; el encabezado lleva una.");
    }
}

void ComprobarTextos(const std::vector<std::string>& columnas, const std::vector<std::string>& celdas) {
    for (size_t i = 0; i < celdas.size(); ++i) {
        // Column i names the faulty cell when names are given. Without them, as for the header,
        // the message says "El encabezado".
        const std::string cual = i < columnas.size() ? "La columna \"" + columnas[i] + "\"" : "El encabezado";
        if (auto p = ErrorUtf8(celdas[i])) {
            char byte[8];
            // The offending byte is shown in hex and its position counts from 1: a bad byte at
            // offset 4 is reported as position 5.
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(celdas[i][*p]));
            throw ErrorUso(cual + " no es texto UTF-8 (el byte " + byte + " en la posición " + std::to_string(*p + 1) +
                           " no forma un carácter): guarde el lote como CSV UTF-8.");
        }
        // Checked after UTF-8, so a cell with both faults reports the encoding one.
        if (celdas[i].find('\0') != std::string::npos) throw ErrorUso(cual + " contiene un carácter nulo.");
    }
}

Peticion PeticionDeFila(const std::vector<std::string>& columnas, const std::vector<std::string>& celdas) {
    Peticion p;
    std::map<int, PeticionLinea> lineas;
    // Stops at the shorter of the two lists; EjecutarLote refuses rows of another width before
    // calling this.
    for (size_t i = 0; i < columnas.size() && i < celdas.size(); ++i) {
        const std::string columna = Recortar(columnas[i]);
        const std::string& v = celdas[i];
        // A cell that is blank after Recortar leaves its field unset, as a field not given; the id
        // is only echoed in the result.
        if (Recortar(v).empty() || columna == "id") continue;
        if (columna == "abrir") {
            p.abrir = v;
            continue;
        }
        if (columna == "riesgo_selecto") {
            auto b = LeerSiNo(v);
            if (!b) throw ErrorUso("riesgo_selecto es \"si\" o \"no\", no \"" + v + "\".");
            p.riesgoSelecto = *b;
            continue;
        }
        if (auto c = CamposEncabezado().find(columna); c != CamposEncabezado().end()) {
            // Writes the cell as it came, untrimmed, through the member pointer the header map
            // holds.
            p.*(c->second) = v;
            continue;
        }
        std::string campo;
        int n;
        // Reached only by a caller whose header skipped ComprobarColumnas; such a column still
        // gets the same usage error.
        if (!ColumnaDeLinea(columna, campo, n)) throw ErrorUso("La columna \"" + columna + "\" no es una columna del lote.");
        // A line's entry appears only once one of its cells is non-blank, so a line given only
        // blank cells does not exist.
        PeticionLinea& l = lineas[n];
        // Only the product is passed through Recortar; the other line fields keep the cell's text.
        if (campo == "producto") l.producto = Recortar(v);
        else if (campo == "plazo_pago") l.pago = v;
        else if (campo == "plazo_seguro") l.seguro = v;
        else if (campo == "edad_menor") l.edadMenor = v;
        else if (campo == "edad_alcanzada") l.edadAlcanzada = v;
        else if (campo == "participacion") l.participacion = v;
        else if (campo == "incremento") l.incremento = v;
        else l.beneficios = ListaBeneficios(v);
    }
    int esperada = 1;
    for (auto& [n, l] : lineas) {
        if (n != esperada) throw ErrorUso("Faltan los datos de la línea " + std::to_string(esperada) + ".");
        // A line with values but no product, such as only plazo_pago_2, is refused here.
        if (l.producto.empty()) throw ErrorUso("La línea " + std::to_string(n) + " no dice el producto.");
        p.lineas.push_back(std::move(l));
        ++esperada;
    }
    return p;
}

namespace {

// JSON writes one object per row with each pair's name and value. CSV writes only the values,
// ending CR LF like the header line written once at the start.
void Escribir(const FilaResultado& r, Formato f, std::ostream& out) {
    if (f == Formato::Json) {
        out << '{';
        for (size_t i = 0; i < r.size(); ++i) out << (i ? "," : "") << TextoJson(r[i].first) << ':' << TextoJson(r[i].second);
        out << "}\n";
    } else {
        for (size_t i = 0; i < r.size(); ++i) out << (i ? "," : "") << CampoCsv(r[i].second);
        out << "\r\n";
    }
}

}  // namespace

TotalesLote EjecutarLote(Conductor& c, std::istream& entrada, std::ostream& salida, Formato f,
                         const std::function<void(const TotalesLote&)>& progreso, long cada) {
    LectorCsv lector(entrada);
    std::vector<std::string> columnas, celdas;
    // Even a batch with no rows needs its header, so an empty input is a usage error.
    if (!lector.Siguiente(columnas)) throw ErrorUso("El lote está vacío: falta el renglón de encabezados.");
    // A spreadsheet may put a UTF-8 byte order mark before the first name; left in, "id" would not
    // be recognised.
    if (!columnas.empty() && columnas[0].rfind("\xEF\xBB\xBF", 0) == 0) columnas[0].erase(0, 3);  // a spreadsheet's BOM
    for (auto& col : columnas) col = Recortar(col);
    ComprobarColumnas(columnas);
    // posId stays at columnas.size() when there is no id column, which later means "no id".
    size_t posId = columnas.size();
    for (size_t i = 0; i < columnas.size(); ++i)
        if (columnas[i] == "id") posId = i;

    // Only CSV gets a header line of result names; JSON rows name their own fields.
    if (f != Formato::Json) {
        const auto& nombres = ColumnasResultadoLote();
        for (size_t i = 0; i < nombres.size(); ++i) salida << (i ? "," : "") << nombres[i];
        salida << "\r\n";
        salida.flush();
        // Row count 0 marks a failure on the header itself.
        if (!salida) throw SalidaInterrumpida(0);
    }
    TotalesLote t;
    while (lector.Siguiente(celdas)) {
        // A line with nothing on it is skipped and not counted. A line of only commas has several
        // fields and is treated as a row.
        if (celdas.size() == 1 && Recortar(celdas[0]).empty()) continue;  // a blank line
        ++t.filas;
        // An id that is not UTF-8 is echoed repaired, its fault visible; the row says why.
        const std::string id = posId < celdas.size() ? RepararUtf8(celdas[posId]) : std::to_string(t.filas);
        FilaResultado r;
        try {
            // The width check comes first, and Linea() names the line where the faulty record
            // started.
            if (celdas.size() != columnas.size())
                throw ErrorUso("El renglón de la línea " + std::to_string(lector.Linea()) + " tiene " +
                               std::to_string(celdas.size()) + " columnas y el encabezado " +
                               std::to_string(columnas.size()) + ".");
            ComprobarTextos(columnas, celdas);
            Peticion p = PeticionDeFila(columnas, celdas);
            // Checking the quote file here makes an unreadable file this row's "error" rather than
            // a refusal.
            if (p.abrir) ComprobarArchivoCotizacion(*p.abrir);  // a file that cannot be read is this row's error
            // false keeps no per-line illustration detail, which the batch result does not use.
            c.Cotizar(p, false);
            r = ResultadoLote(c, id);
            ++t.correctas;
        } catch (const Rechazo& e) {
            r = RechazoLote(id, "rechazada", e.what());
            ++t.rechazadas;
        } catch (const std::exception& e) {
            r = RechazoLote(id, "error", DescribirFalla(e));
            ++t.errores;
        }
        // Out as it goes: a reader sees each result at once, and a failed write stops the batch
        // at the row it failed on.
        Escribir(r, f, salida);
        salida.flush();
        if (!salida) throw SalidaInterrumpida(t.filas);
        // t.filas counts rows finished, so with cada 1000 the callback runs after rows 1000, 2000
        // and so on; a cada of 0 or less turns it off.
        if (progreso && cada > 0 && t.filas % cada == 0) progreso(t);
    }
    return t;
}

}  // namespace cv::cli
