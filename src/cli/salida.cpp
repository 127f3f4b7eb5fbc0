/*
 * Writes a priced quote, a tariff sheet, the product catalogue and batch result rows as aligned
 * text tables, JSON or CSV, reading figures from the Conductor's main window, its grids, its line
 * table and the engine state. Small writers at the top (Tabla, Json, FilaCsv, CampoCsv, TextoJson)
 * produce each format. Gatherers (LineasDe, Frecuencias, CamposPrima) turn the window and engine
 * state into rows shared by all formats. ImprimirCotizacion, ImprimirTarifa and ResultadoLote read
 * whatever the Conductor currently holds, so they describe the last quote it priced.
 * SalidaDescriptor buffers a stream onto a raw file descriptor, and DescribirFalla turns
 * exceptions into user messages.
 */
#include "cli/salida.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <variant>

#include "core/errores.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/sistema.h"
#include "core/texto.h"
#include "quote/archivo.h"

namespace cv::cli {

namespace {

// ---------------------------------------------------------------- small writers

std::string Numero(double x) {
    // JSON has no literal for NaN or infinity, so those become null. to_chars writes the shortest
    // text that reads back as the same double (0.1 gives "0.1"), and any double's shortest form
    // fits in 32 bytes.
    if (!std::isfinite(x)) return "null";
    char b[32];
    auto r = std::to_chars(b, b + sizeof b, x);
    return std::string(b, r.ptr);
}

std::string Dinero(double x) { return Formatear(x, "0.00"); }
std::string Dinero(Currency x) { return Formatear(x, "0.00"); }

// Characters on screen: UTF-8 continuation bytes take no column.
size_t Ancho(const std::string& s) {
    // Counts every byte that is not of the form 10xxxxxx. For example, "Año" is four bytes (ñ is
    // C3 B1) but three columns, so the ñ does not widen its column.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool PareceNumero(const std::string& s) {
    // Both tests must pass: the trimmed text starts with a digit or a minus sign, and LeerImporte
    // accepts it. Only such cells are right-aligned by Tabla.
    const std::string t = Recortar(s);
    return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-') && LeerImporte(t).has_value();
}

// A table of cells with a header row: numbers right-aligned, texts left-aligned.
void Tabla(const std::vector<std::vector<std::string>>& filas, std::ostream& out, const std::string& sangria = "  ") {
    // The column count is that of the longest row, and shorter rows are padded with empty cells,
    // so ragged input still lines up.
    if (filas.empty()) return;
    size_t columnas = 0;
    for (const auto& f : filas) columnas = std::max(columnas, f.size());
    std::vector<size_t> ancho(columnas, 0);
    for (const auto& f : filas)
        for (size_t c = 0; c < f.size(); ++c) ancho[c] = std::max(ancho[c], Ancho(Recortar(f[c])));
    for (size_t r = 0; r < filas.size(); ++r) {
        std::string linea = sangria;
        for (size_t c = 0; c < columnas; ++c) {
            const std::string t = c < filas[r].size() ? Recortar(filas[r][c]) : "";
            const std::string relleno(ancho[c] - Ancho(t), ' ');
            // Row 0 is the header and is always left-aligned, even over numeric columns. In later
            // rows, numbers get their padding on the left: "12.50" in a column 8 wide becomes "
            // 12.50".
            linea += (r > 0 && PareceNumero(t)) ? relleno + t : t + relleno;
            if (c + 1 < columnas) linea += "  ";
        }
        while (!linea.empty() && linea.back() == ' ') linea.pop_back();
        out << linea << "\n";
    }
}

// Drops rows whose cells are all blank after trimming. A non-negative columnas keeps at most that
// many leading cells, and -1 keeps them all. The grid's row 0 survives when filled and becomes
// Tabla's header.
std::vector<std::vector<std::string>> Celdas(const app::Rejilla& g, int columnas = -1) {
    std::vector<std::vector<std::string>> t;
    for (const auto& fila : g.celdas) {
        if (std::all_of(fila.begin(), fila.end(), [](const std::string& x) { return Recortar(x).empty(); })) continue;
        t.emplace_back(fila.begin(), columnas < 0 ? fila.end() : fila.begin() + std::min<long>(columnas, static_cast<long>(fila.size())));
    }
    return t;
}

// A JSON object or array written as it goes.
class Json {
public:
    // Writes JSON as it goes, with no tree in memory. pila_ holds one character per open container
    // so that Fin knows which closer to write. primero_ tells whether the next member is the first
    // one and so needs no comma. Every Objeto or Lista must be matched by a Fin. Members of
    // objects need a key and members of arrays take nullptr; nothing here checks either rule.
    explicit Json(std::ostream& out) : out_(out) {}
    Json& Objeto(const char* clave = nullptr) { return Abrir(clave, '{'); }
    Json& Lista(const char* clave = nullptr) { return Abrir(clave, '['); }
    // Needs an open container. After closing, primero_ is false, so a following sibling is
    // preceded by a comma.
    Json& Fin() {
        out_ << (pila_.back() == '{' ? '}' : ']');
        pila_.pop_back();
        primero_ = false;
        return *this;
    }
    Json& Texto(const char* clave, const std::string& v) { return Crudo(clave, TextoJson(v)); }
    Json& Valor(const char* clave, double v) { return Crudo(clave, Numero(v)); }
    Json& Entero(const char* clave, long v) { return Crudo(clave, std::to_string(v)); }
    Json& Logico(const char* clave, bool v) { return Crudo(clave, v ? "true" : "false"); }
    // The value is written verbatim and must already be JSON text. Texto quotes its value, Valor
    // and Entero give numbers, and Logico gives true or false.
    Json& Crudo(const char* clave, const std::string& v) {
        Clave(clave);
        out_ << v;
        return *this;
    }

private:
    // Opening resets primero_, so the container's first member gets no comma.
    Json& Abrir(const char* clave, char c) {
        Clave(clave);
        out_ << c;
        pila_.push_back(c);
        primero_ = true;
        return *this;
    }
    void Clave(const char* clave) {
        // A comma is written only inside a container and only between members. A top-level value
        // never gets one.
        if (!pila_.empty() && !primero_) out_ << ',';
        primero_ = false;
        if (clave) out_ << TextoJson(clave) << ':';
    }
    std::ostream& out_;
    std::string pila_;
    bool primero_ = true;
};

void FilaCsv(const std::vector<std::string>& campos, std::ostream& out) {
    // Fields are separated by commas and quoted only when needed; each row ends in CRLF.
    for (size_t i = 0; i < campos.size(); ++i) out << (i ? "," : "") << CampoCsv(campos[i]);
    out << "\r\n";
}

// ---------------------------------------------------------------- the quote's parts

struct DatosLinea {
    int numero;
    std::string producto, nombre;
    int pago, seguro;
    std::string participacion, incremento;
    std::vector<std::string> beneficios;
};

std::vector<DatosLinea> LineasDe(const cotizacion::TablaLineas& t) {
    std::vector<DatosLinea> r;
    // The line table is read at indices 1 to NumLineasCotizacion, and k is also the line number
    // that is written out.
    for (int k = 1; k <= t.NumLineasCotizacion; ++k) {
        const LineaCotizacion& l = t.LineasCotizacion[static_cast<size_t>(k)];
        DatosLinea d{k, l.Producto, t.NombresLinea[static_cast<size_t>(k)], l.PlazoPago, l.PlazoSeguro,
                     TextoNumero(l.Participacion), TextoNumero(l.Incremento), {}};
        // The rider slots hold the ids the rider boxes write.
        const auto& cajas = cotizacion::CajasBeneficio();
        // At most 10 rider slots are read, even if CantidadBeneficios says more. Empty slots are
        // skipped. An id that matches a rider box is shown by that box's clave, and any other id
        // is shown as it is.
        for (int e = 1; e <= std::min<int>(l.CantidadBeneficios, 10); ++e) {
            const std::string id = Recortar(l.Beneficio[static_cast<size_t>(e)]);
            if (id.empty()) continue;
            auto c = std::find_if(cajas.begin(), cajas.end(), [&](const auto& x) { return id == x.id; });
            d.beneficios.push_back(c != cajas.end() ? c->clave : id);
        }
        r.push_back(std::move(d));
    }
    return r;
}

std::string Lista(const std::vector<std::string>& v, const char* sep = " ") {
    std::string s;
    // The separator goes in only once the accumulated text is non-empty. {"A","B"} with "," gives
    // "A,B", while {"","B"} gives just "B".
    for (const auto& x : v) s += (s.empty() ? "" : sep) + x;
    return s;
}

struct Frecuencia {
    const char* nombre;
    const char* clave;  // field name in JSON and batch rows
    Currency primero, siguientes;
};

std::vector<Frecuencia> Frecuencias(const cotizacion::MontosPorFrecuencia& m) {
    // The four payment forms in display order. primero is the first receipt (Pago*) and siguientes
    // is each later receipt (Pago*Neto).
    return {{"Anual", "anual", m.PagoAnual, m.PagoAnualNeto},
            {"Semestral", "semestral", m.PagoSemestral, m.PagoSemestralNeto},
            {"Trimestral", "trimestral", m.PagoTrimestral, m.PagoTrimestralNeto},
            {"Mensual", "mensual", m.PagoMensual, m.PagoMensualNeto}};
}

struct CampoPrima {
    const char* clave;
    const app::Etiqueta* etiqueta;
    const app::CuadroTexto* campo;
};

std::vector<CampoPrima> CamposPrima(const app::FrmCotizador& w) {
    // Each premium box of the window with its label and its key. The same order feeds the text
    // block, the JSON "primas" object and the batch row, and ColumnasResultadoLote lists these
    // keys at positions 6 to 11 in this order.
    return {{"prima_neta", &w.lblPrimaNeta, &w.txtprimaneta},
            {"pago_fraccionado", &w.lblPagoFraccionado, &w.txtPagoFraccionado},
            {"derecho_poliza", &w.lblDerechoPoliza, &w.txtderechopoliza},
            {"prima_total", &w.lblPrimaTotal, &w.txtTotal},
            {"primer_recibo", &w.lbl1erRecibo, &w.txt1erRecibo},
            {"subsecuentes", &w.lblSubsecuentes, &w.txtSubsecuentes}};
}

void Prospecto(app::FrmCotizador& w, std::ostream& out) {
    out << "Prospecto: " << w.txtNombre.texto << "   Edad: " << w.txtEdad.texto;
    // Birth date, sum assured and global premium are printed only when filled.
    if (!w.txtFechaNacimiento.texto.empty()) out << "   Nacimiento: " << w.txtFechaNacimiento.texto;
    out << "   Sexo: " << w.comSexo.texto << "   Fuma: " << w.comFuma.texto << "\n";
    out << "Moneda: " << w.comMoneda.texto << "   Forma de pago: " << w.comFormaPago.texto;
    if (!Recortar(w.txtSumaAseguradaGlobal.texto).empty()) out << "   Suma asegurada: " << Recortar(w.txtSumaAseguradaGlobal.texto);
    if (!Recortar(w.txtPrimaTotal.texto).empty()) out << "   Prima global: " << Recortar(w.txtPrimaTotal.texto);
    out << "\n";
    // The agent line appears when either the number or the name is set, with a space between them
    // only when there is a number.
    if (!w.txtNumAge.texto.empty() || !w.txtAgente.texto.empty())
        out << "Agente: " << w.txtNumAge.texto << (w.txtNumAge.texto.empty() ? "" : " ") << w.txtAgente.texto << "\n";
}

void JsonProspecto(app::FrmCotizador& w, Json& j) {
    // Unlike the text form, every field is always written, even when empty. The sum and the global
    // premium go through Decimal so they read as plain numbers.
    j.Objeto("prospecto")
        .Texto("nombre", w.txtNombre.texto)
        .Texto("edad", Recortar(w.txtEdad.texto))
        .Texto("fecha_nacimiento", w.txtFechaNacimiento.texto)
        .Texto("sexo", w.comSexo.texto)
        .Texto("fuma", w.comFuma.texto)
        .Fin();
    j.Texto("moneda", w.comMoneda.texto)
        .Texto("forma_pago", w.comFormaPago.texto)
        .Texto("suma_asegurada", Decimal(w.txtSumaAseguradaGlobal.texto))
        .Texto("prima_global", Decimal(w.txtPrimaTotal.texto))
        .Texto("numero_agente", w.txtNumAge.texto)
        .Texto("agente", w.txtAgente.texto);
}

// A line's own fields; the object is left open for what follows.
Json& JsonLinea(const DatosLinea& l, Json& j) {
    // The line object is left open on return. ImprimirCotizacion adds the line's detail before
    // closing it, and ImprimirTarifa closes it at once.
    j.Objeto()
        .Entero("linea", l.numero)
        .Texto("producto", l.producto)
        .Texto("nombre", l.nombre)
        .Entero("plazo_pago", l.pago)
        .Entero("plazo_seguro", l.seguro)
        .Texto("participacion", l.participacion)
        .Texto("incremento", l.incremento)
        .Lista("beneficios");
    for (const auto& b : l.beneficios) j.Texto(nullptr, b);
    return j.Fin();
}

void TextoLineas(const std::vector<DatosLinea>& lineas, std::ostream& out) {
    out << "Líneas\n";
    std::vector<std::vector<std::string>> t = {
        {"#", "Producto", "Nombre", "P.Pago", "P. Seguro", "% Participación", "% Incremento", "Beneficios"}};
    for (const auto& l : lineas)
        t.push_back({std::to_string(l.numero), l.producto, l.nombre, std::to_string(l.pago), std::to_string(l.seguro),
                     l.participacion, l.incremento, Lista(l.beneficios)});
    Tabla(t, out);
}

}  // namespace

// ---------------------------------------------------------------- shared writers

std::string CampoCsv(const std::string& t) {
    // Text with no comma, quote, CR or LF goes out unquoted. Otherwise it is wrapped in quotes
    // with inner quotes doubled: a"b becomes "a""b".
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string s = "\"";
    for (char c : t) {
        if (c == '"') s += '"';
        s += c;
    }
    return s + "\"";
}

std::string TextoJson(const std::string& texto) {
    // Invalid UTF-8 is first repaired with RepararUtf8, so the output is valid UTF-8 JSON text.
    const std::string t = ErrorUtf8(texto) ? RepararUtf8(texto) : texto;
    std::string s = "\"";
    for (unsigned char c : t) {
        switch (c) {
            case '"': s += "\\\""; break;
            case '\\': s += "\\\\"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            case '\t': s += "\\t"; break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    s += b;
                } else {
                    s += static_cast<char>(c);
                }
        }
    }
    return s + "\"";
}

// The whole 64 KiB buffer becomes the put area, so overflow runs only when it is full or when a
// flush is forced.
SalidaDescriptor::SalidaDescriptor(int fd) : fd_(fd), memoria_(64 * 1024) {
    setp(memoria_.data(), memoria_.data() + memoria_.size());
}

// Anything still buffered is written when the stream goes away.
SalidaDescriptor::~SalidaDescriptor() { Vaciar(); }

bool SalidaDescriptor::Vaciar() {
    const char* p = pbase();
    size_t falta = static_cast<size_t>(pptr() - pbase());
    // Retries writes cut short by EINTR and keeps writing after partial writes. A write of zero
    // bytes is recorded as EIO. Once error_ is set it stays set, so later flushes write nothing,
    // empty the buffer and return false.
    while (error_ == 0 && falta > 0) {
        const ssize_t n = ::write(fd_, p, falta);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        falta -= static_cast<size_t>(n);
    }
    // The put area is reset even after a failure, so the stream never writes past the buffer.
    setp(memoria_.data(), memoria_.data() + memoria_.size());
    return error_ == 0;
}

SalidaDescriptor::int_type SalidaDescriptor::overflow(int_type c) {
    // Returning eof tells the ostream that the write failed. After a successful flush the buffer
    // is empty, so the pending character always fits. An eof argument only flushes.
    if (!Vaciar()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::string DescribirFalla(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "No hay memoria suficiente para terminar.";
    // filesystem_error derives from system_error, so it must be tested first to get the message
    // that names the file.
    if (auto f = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
        // The path is shown only when the error carries one.
        const std::string ruta = f->path1().empty() ? "" : " " + f->path1().string();
        return "No se pudo usar el archivo" + ruta + ": " + CausaSistema(f->code()) + ".";
    }
    if (auto s = dynamic_cast<const std::system_error*>(&e)) return "Falla del sistema: " + CausaSistema(s->code()) + ".";
    // The conversions of the program say what they refuse; other logic errors are the program's own.
    if (dynamic_cast<const ErrorConversion*>(&e)) return e.what();
    if (dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::bad_cast*>(&e) ||
        dynamic_cast<const std::bad_function_call*>(&e) || dynamic_cast<const std::bad_optional_access*>(&e) ||
        dynamic_cast<const std::bad_variant_access*>(&e))
        return std::string("Falla interna del programa; avise al área de sistemas (") + e.what() + ").";
    // Any other exception, such as a runtime_error the program composed, is shown with its own
    // text.
    return e.what();
}

void ComprobarArchivoCotizacion(const std::filesystem::path& archivo) {
    try {
        // The file is read only to prove it can be, and the result is discarded. Only a
        // runtime_error is reworded with the file name; other exceptions pass unchanged.
        cotizacion::LeerArchivoCotizacion(archivo);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("No se pudo abrir la cotización " + archivo.filename().string() + ": " + e.what() + ".");
    }
}

std::string Decimal(const std::string& celda) {
    std::string s;
    for (char c : celda)
        if (c != ',' && c != ' ') s += c;
    return s;
}

// ---------------------------------------------------------------- quote

void ImprimirCotizacion(Conductor& c, Formato f, std::ostream& out) {
    app::FrmCotizador& w = c.Ventana();
    const auto lineas = LineasDe(c.Lineas());
    const auto& resumen = w.dbgProductosCotizacion;
    const auto& estudio = c.Estudio();
    const auto frecuencias = Frecuencias(c.Corrida().montos);

    if (f == Formato::Csv) {
        // The illustration, one row per policy year.
        FilaCsv({"ano", "edad", "proteccion_total", "prima_anualizada", "fondo_acumulado", "valor_rescate", "seguro_saldado",
                 "anos_prorrogados"},
                out);
        // Row 0 of the grid is its header, which the fixed names above replace. Each data row
        // contributes its first 8 cells, in the header's order.
        for (int k = 1; k < estudio.dbgPlan.filas; ++k) {
            std::vector<std::string> fila;
            for (int col = 0; col < 8; ++col) fila.push_back(Decimal(estudio.dbgPlan.Celda(k, col)));
            FilaCsv(fila, out);
        }
        return;
    }

    if (f == Formato::Texto) {
        out << "Cotización\n";
        Prospecto(w, out);
        out << "\n";
        TextoLineas(lineas, out);
        out << "\nPrimas\n";
        // The premium summary grid, without its blank rows, then each premium box as "label:
        // value".
        Tabla(Celdas(resumen), out);
        for (const auto& p : CamposPrima(w))
            out << "  " << Recortar(p.etiqueta->texto) << ": " << Recortar(p.campo->texto) << "\n";
        out << "\nRecibos por forma de pago\n";
        std::vector<std::vector<std::string>> t = {{"Forma de pago", "1er Recibo", "Subsecuentes"}};
        for (const auto& q : frecuencias) t.push_back({q.nombre, Formatear(q.primero, kF2), Formatear(q.siguientes, kF2)});
        Tabla(t, out);
        out << "\n" << estudio.caption << "\n";
        Tabla(Celdas(estudio.dbgPlan), out);
        out << "  " << estudio.Label3.texto << ": " << Recortar(estudio.Label5.texto) << "   " << estudio.Label4.texto << ": "
            << Recortar(estudio.Label6.texto) << "\n";
        return;
    }

    Json j(out);
    j.Objeto().Texto("tipo", "cotizacion");
    JsonProspecto(w, j);
    j.Lista("lineas");
    const auto& detalle = c.Detalle();
    // Detail entries are matched to lines by position. A line without one gets only its own
    // fields.
    for (size_t i = 0; i < lineas.size(); ++i) {
        JsonLinea(lineas[i], j);
        if (i < detalle.size()) {
            const DetalleLinea& d = detalle[i];
            j.Texto("plan", d.nombrePlan)
                .Entero("edad_calculo", d.edadCalculo)
                .Entero("anos_seguro", d.anosSeguro)
                .Entero("anos_pago", d.anosPago)
                .Valor("prima_neta_mil", d.primaNeta)
                .Valor("prima_tarifa_mil", d.primaTarifa)
                .Valor("descuento_volumen_mil", d.descuentoVolumen);
            j.Lista("anos");
            // Years are numbered from 1 in the output, while d.anos is indexed from 0.
            for (size_t k = 0; k < d.anos.size(); ++k) {
                const AnoLinea& a = d.anos[k];
                j.Objeto()
                    .Entero("ano", static_cast<long>(k + 1))
                    .Texto("suma_asegurada", Dinero(a.sumaAsegurada))
                    .Texto("prima_basica", Dinero(a.primaBasica))
                    .Valor("rescate_mil", a.rescateMil)
                    .Texto("valor_rescate", Dinero(a.valorRescate))
                    .Valor("dividendo_mil", a.dividendoMil)
                    .Texto("dividendo", Dinero(a.dividendo))
                    .Fin();
            }
            j.Fin();
        }
        j.Fin();
    }
    j.Fin();

    j.Objeto("primas").Lista("filas");
    // Skips the header row and rows whose cells are all empty; this test does not trim, unlike
    // Celdas. Cells 0 to 4 are read, so each row must have at least five.
    for (int r = 1; r < resumen.filas; ++r) {
        const auto& fila = resumen.celdas[static_cast<size_t>(r)];
        if (std::all_of(fila.begin(), fila.end(), [](const std::string& x) { return x.empty(); })) continue;
        j.Objeto()
            .Texto("concepto", fila[0])
            .Texto("suma_asegurada", Decimal(fila[1]))
            .Texto("prima_neta", Decimal(fila[2]))
            .Texto("recargo_fijo", Decimal(fila[3]))
            .Texto("subtotal", Decimal(fila[4]))
            .Fin();
    }
    j.Fin();
    // The premium boxes become members of the same "primas" object, after the "filas" list.
    for (const auto& p : CamposPrima(w)) j.Texto(p.clave, Decimal(p.campo->texto));
    j.Fin();

    j.Objeto("recibos");
    for (const auto& q : frecuencias) {
        j.Objeto(q.clave).Texto("primer_recibo", Dinero(q.primero)).Texto("subsecuentes", Dinero(q.siguientes)).Fin();
    }
    j.Fin();

    j.Objeto("ilustracion")
        .Texto("primer_recibo", Decimal(estudio.Label5.texto))
        .Texto("subsecuentes", Decimal(estudio.Label6.texto))
        .Lista("anos");
    // Each illustration row k also carries the unrounded extended-term years from the engine state
    // at index k, next to the grid's shown text.
    const EstadoMotor& e = c.Corrida().Motor().Estado();
    for (int k = 1; k < estudio.dbgPlan.filas; ++k) {
        const auto& g = estudio.dbgPlan;
        j.Objeto()
            .Entero("ano", k)
            .Entero("edad", static_cast<long>(ValorNumericoSeguro(g.Celda(k, 1), 0)))
            .Texto("proteccion_total", Decimal(g.Celda(k, 2)))
            .Texto("prima_anualizada", Decimal(g.Celda(k, 3)))
            .Texto("fondo_acumulado", Decimal(g.Celda(k, 4)))
            .Texto("valor_rescate", Decimal(g.Celda(k, 5)))
            .Texto("seguro_saldado", Decimal(g.Celda(k, 6)))
            .Texto("anos_prorrogados", Decimal(g.Celda(k, 7)))
            .Valor("anos_prorrogados_exactos", e.AnosProrrogado[static_cast<size_t>(k)])
            .Fin();
    }
    // Closes the year list and the illustration object; the next Fin closes the top object.
    j.Fin().Fin();
    j.Fin();
    out << "\n";
}

// ---------------------------------------------------------------- tariff

void ImprimirTarifa(Conductor& c, Formato f, std::ostream& out) {
    app::FrmCotizador& w = c.Ventana();
    const auto& hoja = c.Hoja();
    const auto& ventana = w.dbgProductosCotizacion;
    const EstadoMotor& e = c.Corrida().Motor().Estado();
    // Serves both as the CSV header and as the JSON key of each column: column col of a row is
    // written under kClaves[col].
    static const char* kClaves[] = {"edad",          "prima_sfp",  "recibos_subsecuentes", "suma_asegurada",
                                    "valor_rescate_5", "valor_rescate_10", "valor_rescate_15", "valor_rescate_20"};

    if (f == Formato::Csv) {
        FilaCsv(std::vector<std::string>(std::begin(kClaves), std::end(kClaves)), out);
        for (int r = 1; r < hoja.dbgPlan.filas; ++r) {
            std::vector<std::string> fila;
            for (int col = 0; col < 8; ++col) fila.push_back(Decimal(hoja.dbgPlan.Celda(r, col)));
            FilaCsv(fila, out);
        }
        return;
    }

    // The sheet's coverage list: each line with its terms, then its riders while their sums last.
    struct Cobertura {
        std::string nombre;
        int seguro, pago;
        double incremento;
        bool beneficio;
    };
    std::vector<Cobertura> coberturas;
    for (int l = 1; l <= 10 && e.SumaAseguradaMostrada[static_cast<size_t>(l)] > 0 && coberturas.size() < 10; ++l) {
        const size_t i = static_cast<size_t>(l);
        // Increments are held as fractions and shown as percentages, so 0.05 becomes 5.
        coberturas.push_back({e.TipoPlanLinea[i], e.PlazoSeguroMostrado[i], e.PlazoPagoMostrado[i], e.IncrementoMostrado[i] * 100.0, false});
        for (int n = 1; n <= 15 && e.SumaBeneficio[n][l] > 0 && coberturas.size() < 10; ++n) {
            std::string nombre = e.NombreBeneficio[n][l];
            // Rider names longer than 15 characters are cut to their first 15.
            if (nombre.size() > 14) nombre = nombre.substr(0, 15);
            coberturas.push_back({nombre, e.PlazoSeguroBeneficio[n][l], e.PlazoPagoBeneficio[n][l],
                                  e.IncrementoBeneficio[n][l] * 100.0, true});
        }
    }
    std::vector<std::string> rangos;
    // Each note keeps its leading space and trailing comma, and the notes are joined with no
    // separator.
    if (w.chkbpai.marcada || w.chkbit.marcada) rangos.push_back(" 18 A 55 AÑOS (INVALIDEZ),");
    if (w.chkti.marcada || w.chkdi.marcada || w.chkma.marcada) rangos.push_back(" 18 A 65 AÑOS (ACCIDENTE),");
    if (w.chkenfgr.marcada) rangos.push_back(" 18 A 65 AÑOS (ENFERMEDAD),");
    const std::string fecha = FechaLarga(c.Hoy());
    // The percentage is passed through float, so TextoNumero formats the single-precision value.
    const std::string tasa = TextoNumero(static_cast<double>(static_cast<float>(e.TasaFondo * 100)));

    if (f == Formato::Texto) {
        out << "Tarifa\n";
        Prospecto(w, out);
        out << "\n";
        TextoLineas(LineasDe(c.Lineas()), out);
        out << "\nVentana principal (Ca&lcular)\n";
        Tabla(Celdas(ventana), out);
        out << "\n" << hoja.caption << ": " << e.NombrePlan << "\n";
        out << "  " << w.txtNombre.texto << "\n  " << e.Moneda << " | " << w.comFormaPago.texto << " | " << w.comSexo.texto
            << " | Fuma: " << w.comFuma.texto << "\n";
        std::vector<std::vector<std::string>> t = {{"Cobertura", "P. Seguro", "P.Pago", "% Incremento"}};
        for (const auto& k : coberturas)
            t.push_back({(k.beneficio ? "   " : "") + k.nombre, Formatear(k.seguro, kFEdad), Formatear(k.pago, kFEdad),
                         Formatear(k.incremento, kFEdad)});
        Tabla(t, out);
        out << "\n";
        // Only the sheet grid's first 8 columns are shown.
        Tabla(Celdas(hoja.dbgPlan, 8), out);
        out << "  Agente: " << w.txtAgente.texto << "   Fecha: " << fecha << "   Tasa del fondo: " << tasa << " %\n";
        if (!rangos.empty()) out << " " << Lista(rangos, "") << "\n";
        return;
    }

    Json j(out);
    j.Objeto().Texto("tipo", "tarifa");
    JsonProspecto(w, j);
    j.Texto("plan", e.NombrePlan).Texto("edad_inicial", w.txtEdadInicial.texto).Texto("edad_final", w.txtEdadFinal.texto);
    j.Lista("lineas");
    for (const auto& l : LineasDe(c.Lineas())) JsonLinea(l, j).Fin();
    j.Fin();
    // Skips header row 0. Column 0 is written as an integer age, and columns 1 to 7 as
    // plain-number text under kClaves.
    auto filas = [&](const char* clave, const app::Rejilla& g) {
        j.Lista(clave);
        for (int r = 1; r < g.filas; ++r) {
            j.Objeto();
            j.Entero(kClaves[0], static_cast<long>(ValorNumericoSeguro(g.Celda(r, 0), 0)));
            for (int col = 1; col < 8; ++col) j.Texto(kClaves[col], Decimal(g.Celda(r, col)));
            j.Fin();
        }
        j.Fin();
    };
    filas("filas_ventana", ventana);
    j.Objeto("hoja").Texto("titulo", hoja.caption).Lista("coberturas");
    for (const auto& k : coberturas)
        j.Objeto()
            .Texto("nombre", k.nombre)
            .Logico("beneficio", k.beneficio)
            .Entero("plazo_seguro", k.seguro)
            .Entero("plazo_pago", k.pago)
            .Valor("incremento", k.incremento)
            .Fin();
    j.Fin();
    filas("filas", hoja.dbgPlan);
    j.Texto("agente", w.txtAgente.texto).Texto("fecha", fecha).Texto("tasa_fondo", tasa).Lista("rangos_edad");
    for (const auto& r : rangos) j.Texto(nullptr, r);
    // Closes the age-range list and the sheet object; the next Fin closes the top object.
    j.Fin().Fin();
    j.Fin();
    out << "\n";
}

// ---------------------------------------------------------------- catalogue

void ImprimirCatalogo(const std::shared_ptr<const datos::CatalogoProductos>& catalogo, const Fecha& hoy,
                      const std::filesystem::path& carpeta, Formato f, std::ostream& out) {
    // A Conductor of its own, over the same database, lets the window report what each product
    // offers.
    Conductor c(catalogo, hoy, carpeta);
    const datos::Tabla& t = *catalogo->tablaProductos;
    // Columns are found by name, and each lookup is dereferenced without a check.
    const size_t id = *t.Posicion("Id"), nombre = *t.Posicion("Nombre"), moneda = *t.Posicion("Moneda");
    Json j(out);
    // The top object is opened only for JSON; in the other formats j writes nothing.
    if (f == Formato::Json) j.Objeto().Texto("tipo", "catalogo").Texto("base_datos", catalogo->ruta.string()).Lista("productos");
    if (f == Formato::Csv)
        FilaCsv({"moneda", "producto", "nombre", "plazo_pago", "plazo_seguro", "incrementos", "beneficios",
                 "beneficios_menor"},
                out);
    // Products are grouped by currency in this fixed order. A product whose currency is neither
    // value is not listed.
    for (const char* m : {"Pesos", "Dólares"}) {
        if (f == Formato::Texto) out << m << "\n";
        for (size_t i = 0; i < t.NumFilas(); ++i) {
            const auto& fila = t.Fila(i);
            if (fila[moneda].ComoTexto() != m) continue;
            const std::string codigo = fila[id].ComoTexto();
            // Offers are asked for a 35-year-old and a 10-year-old prospect, so riders open only
            // to adults or only to minors show up. The text form names the minor's riders only
            // when they differ.
            const OfertaProducto adulto = c.Oferta(codigo, "35");
            const OfertaProducto menor = c.Oferta(codigo, "10");
            if (f == Formato::Texto) {
                out << "  " << codigo << "  " << fila[nombre].ComoTexto() << "\n    Plazos (pago/seguro):";
                for (const auto& p : adulto.plazos)
                    out << " " << p.pago << "/" << p.seguro << (p.incrementos.empty() ? "" : " [+" + Lista(p.incrementos, ",") + " %]");
                out << "\n    Beneficios: " << (adulto.beneficios.empty() ? "ninguno" : Lista(adulto.beneficios));
                if (menor.beneficios != adulto.beneficios)
                    out << "   (prospecto menor de edad: " << (menor.beneficios.empty() ? "ninguno" : Lista(menor.beneficios)) << ")";
                out << "\n";
            } else if (f == Formato::Csv) {
                // One row per term pair, so a product with no terms gives no row.
                for (const auto& p : adulto.plazos)
                    FilaCsv({m, codigo, fila[nombre].ComoTexto(), p.pago, p.seguro, Lista(p.incrementos), Lista(adulto.beneficios),
                             Lista(menor.beneficios)},
                            out);
            } else {
                j.Objeto().Texto("moneda", m).Texto("producto", codigo).Texto("nombre", fila[nombre].ComoTexto()).Lista("plazos");
                for (const auto& p : adulto.plazos) {
                    j.Objeto().Texto("plazo_pago", p.pago).Texto("plazo_seguro", p.seguro).Lista("incrementos");
                    for (const auto& x : p.incrementos) j.Texto(nullptr, x);
                    j.Fin().Fin();
                }
                j.Fin().Lista("beneficios");
                for (const auto& b : adulto.beneficios) j.Texto(nullptr, b);
                j.Fin().Lista("beneficios_menor");
                for (const auto& b : menor.beneficios) j.Texto(nullptr, b);
                j.Fin().Fin();
            }
        }
    }
    if (f == Formato::Json) {
        j.Fin().Fin();
        out << "\n";
    }
}

// ---------------------------------------------------------------- batch rows

const std::vector<std::string>& ColumnasResultadoLote() {
    // Must match the order in which ResultadoLote adds its pairs: 6 prospect fields, the 6 premium
    // boxes of CamposPrima, then first and later receipts for the 4 payment forms. That makes 20
    // columns.
    static const std::vector<std::string> c = {
        "id",           "estado",         "mensaje",          "edad",              "edad_calculo",       "suma_asegurada",    "prima_neta",         "pago_fraccionado",
        "derecho_poliza", "prima_total",  "primer_recibo",    "subsecuentes",      "anual_primer_recibo", "anual_subsecuentes",
        "semestral_primer_recibo", "semestral_subsecuentes", "trimestral_primer_recibo", "trimestral_subsecuentes",
        "mensual_primer_recibo", "mensual_subsecuentes"};
    return c;
}

FilaResultado ResultadoLote(Conductor& c, const std::string& id) {
    app::FrmCotizador& w = c.Ventana();
    const EstadoMotor& e = c.Corrida().Motor().Estado();
    // The age the window priced and each line's rating age ("35+33" for two lines).
    std::string edadesCalculo;
    for (int x : c.EdadesCalculo()) edadesCalculo += (edadesCalculo.empty() ? "" : "+") + std::to_string(x);
    // A priced row always has estado "ok" and an empty message. The sum assured comes from the
    // engine state, not from the window's text.
    FilaResultado r = {{"id", id},
                       {"estado", "ok"},
                       {"mensaje", ""},
                       {"edad", Recortar(w.txtEdad.texto)},
                       {"edad_calculo", edadesCalculo},
                       {"suma_asegurada", Dinero(e.SumaAseguradaGlobal)}};
    for (const auto& p : CamposPrima(w)) r.emplace_back(p.clave, Decimal(p.campo->texto));
    for (const auto& q : Frecuencias(c.Corrida().montos)) {
        r.emplace_back(std::string(q.clave) + "_primer_recibo", Dinero(q.primero));
        r.emplace_back(std::string(q.clave) + "_subsecuentes", Dinero(q.siguientes));
    }
    return r;
}

FilaResultado RechazoLote(const std::string& id, const std::string& estado, const std::string& mensaje) {
    FilaResultado r;
    // Every column is present and empty, so refused rows line up with priced ones. The first three
    // are set by position, which relies on id, estado and mensaje leading ColumnasResultadoLote.
    for (const auto& col : ColumnasResultadoLote()) r.emplace_back(col, "");
    r[0].second = id;
    r[1].second = estado;
    r[2].second = mensaje;
    return r;
}

}  // namespace cv::cli
