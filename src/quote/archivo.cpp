/*
 * Saves and opens the window's quote as a quote file. EscribirCotizacion passes the window's
 * values and the line table through Escritor, one value per line: first the header in the order of
 * kCampos, then each quote line's fields. LeerCotizacion reads that same order back through Lector
 * into a CotizacionLeida without touching the window, so the two must change together.
 * LeerArchivoCotizacion and EscribirArchivoCotizacion move the bytes to and from disk; writing
 * goes through a temporary file that is renamed over the target. ArchivoCotizacion links these to
 * the menu: Abrir checks the whole file before it changes the window, and Guardar builds the whole
 * text before it writes anything.
 */
#include "quote/archivo.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "app/dialogos.h"
#include "core/formato.h"
#include "core/numeros.h"
#include "core/sistema.h"
#include "core/texto.h"
#include "quote/revision.h"

namespace cv::cotizacion {

namespace fs = std::filesystem;

namespace {

// Ends every value written. Lector accepts CR, LF or a comma between values.
constexpr const char* kFin = "\r\n";

// ---- writing ----

class Escritor {
public:
    // A double quote is refused because Lector ends a quoted field at the next double quote and
    // has no escape for one. Each refusal throws with the field's name before anything reaches the
    // disk.
    void Texto(const std::string& utf8, const std::string& campo) {
        if (utf8.find('"') != std::string::npos)
            throw std::runtime_error("el campo \"" + campo + "\" contiene comillas (\"), que el archivo no puede guardar");
        bool perdida = false;
        const std::string bytes = Utf8ACp1252(utf8, &perdida);
        if (perdida) {
            // Never a "?" in place of what was typed: the person chooses what to write instead.
            std::string lista;
            for (const auto& c : FueraDeCp1252(utf8)) lista += (lista.empty() ? "" : ", ") + c;
            throw std::runtime_error("el campo \"" + campo + "\" contiene " + lista +
                                     ", que el archivo no puede guardar (guarda los caracteres de Europa occidental)");
        }
        // Written quoted, so Lector::Texto can tell it from a number.
        s_ += '"' + bytes + '"' + kFin;
    }
    void Entero(long long n) { s_ += std::to_string(n) + kFin; }
    void Simple(float x) { s_ += TextoSimple(x) + kFin; }
    // The amount's text loses its leading zero, as in TextoSimple: "0.25" becomes ".25" and
    // "-0.25" becomes "-.25".
    void Moneda(Currency c) {
        std::string t = c.Texto();
        if (t.rfind("0.", 0) == 0) t.erase(0, 1);
        if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
        s_ += t + kFin;
    }
    // The exact tokens that Lector::Logico accepts.
    void Logico(bool b) { s_ += std::string(b ? "#TRUE#" : "#FALSE#") + kFin; }
    const std::string& Resultado() const { return s_; }

    // The shortest form of a single-precision value, at most 7 significant digits, without
    // the zero before the point ("0.5" is ".5"), exponents as "1.5E+08".
    static std::string TextoSimple(float x) {
        // Both zero and negative zero are written as "0".
        if (x == 0) return "0";
        char b[40];
        std::snprintf(b, sizeof b, "%.7g", static_cast<double>(x));
        std::string t = b;
        if (auto e = t.find('e'); e != std::string::npos) t[e] = 'E';
        // Worked examples: 0.5 gives "0.5" and then ".5"; 150000000 gives "1.5e+08" and then
        // "1.5E+08".
        if (t.rfind("0.", 0) == 0) t.erase(0, 1);
        if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
        return t;
    }

private:
    std::string s_;
};

// ---- reading ----

struct Ficha {
    std::string texto;
    // Whether the field was inside double quotes. Texto requires this, while Entero, Numero and
    // Logico refuse it.
    bool comillas;
};

// Reads the values one at a time, in the order the writer wrote them. It keeps only a reference to
// the text, so that text must outlive the reader. i_ only moves forward.
class Lector {
public:
    explicit Lector(const std::string& c) : c_(c) {}

    std::string Texto(const std::string& que) {
        Ficha f = Siguiente(que);
        if (!f.comillas) throw std::runtime_error(que + " debe ser un texto entre comillas");
        // Quoted text is stored as Windows-1252 and returned as UTF-8.
        return Cp1252AUtf8(f.texto);
    }
    long long Entero(const std::string& que, long long minimo, long long maximo) {
        Ficha f = Siguiente(que);
        const std::string t = Recortar(f.texto);
        // A minus sign counts only when something follows it. "-5" reads, while "-", "+5", "5.0"
        // and a quoted "5" all fail. stoll overflow fails too, then the value must lie in [minimo,
        // maximo].
        size_t i = (t.size() > 1 && t[0] == '-') ? 1 : 0;
        bool ok = !f.comillas && i < t.size();
        for (size_t k = i; ok && k < t.size(); ++k) ok = t[k] >= '0' && t[k] <= '9';
        long long n = 0;
        if (ok) {
            try {
                n = std::stoll(t);
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (!ok || n < minimo || n > maximo) throw std::runtime_error(que + " no es un número entero válido");
        return n;
    }
    double Numero(const std::string& que) {
        Ficha f = Siguiente(que);
        const std::string t = Recortar(f.texto);
        // A comma is refused, so a number with thousands separators is not read as a smaller one.
        if (f.comillas || !EsNumerico(t) || t.find(',') != std::string::npos)
            throw std::runtime_error(que + " no es un número");
        return ValorNumerico(t);
    }
    bool Logico(const std::string& que) {
        Ficha f = Siguiente(que);
        const std::string t = Recortar(f.texto);
        if (!f.comillas && t == "#TRUE#") return true;
        if (!f.comillas && t == "#FALSE#") return false;
        throw std::runtime_error(que + " debe ser #TRUE# o #FALSE#");
    }

private:
    // Skips blanks and line ends, then returns one value. A quoted value runs to the next double
    // quote. An unquoted one runs to a comma or a line end and may keep trailing blanks, which the
    // callers trim. One comma after the value is consumed, so `"Ana", 30` reads as two values.
    Ficha Siguiente(const std::string& que) {
        auto blanco = [&](char ch) { return ch == ' ' || ch == '\t'; };
        while (i_ < c_.size() && (blanco(c_[i_]) || c_[i_] == '\r' || c_[i_] == '\n')) ++i_;
        // Running out of text names the value that was expected, which is how a truncated file is
        // reported.
        if (i_ >= c_.size()) throw std::runtime_error("el archivo termina antes de " + que);
        Ficha f{"", false};
        if (c_[i_] == '"') {
            size_t fin = c_.find('"', i_ + 1);
            if (fin == std::string::npos) throw std::runtime_error(que + " no cierra sus comillas");
            f = {c_.substr(i_ + 1, fin - i_ - 1), true};
            i_ = fin + 1;
            while (i_ < c_.size() && blanco(c_[i_])) ++i_;
        } else {
            size_t fin = c_.find_first_of(",\r\n", i_);
            if (fin == std::string::npos) fin = c_.size();
            f = {c_.substr(i_, fin - i_), false};
            i_ = fin;
        }
        if (i_ < c_.size() && c_[i_] == ',') ++i_;
        return f;
    }
    const std::string& c_;
    size_t i_ = 0;
};

// Names of the 25 header values in file order. They appear in the error messages of both writing
// and reading. Indexes: 0-6 texts, 7 selected risk, 8-20 texts, 21-22 booleans, 23 package, 24
// line count.
const char* const kCampos[] = {"Nombre",
                               "Edad",
                               "Fecha de Nacimiento",
                               "ExtPr. Ocup.",
                               "ExtPr. Med.",
                               "Fuma",
                               "Sexo",
                               "Riesgo Selecto",
                               "Moneda",
                               "Forma de Pago",
                               "Int. del Fondo %",
                               "Suma Asegurada",
                               "Prima Global",
                               "No. Aportaciones",
                               "Tasa de Incremento",
                               "Tipo de Incremento",
                               "Monto de la Aportacion",
                               "Fondo Final",
                               "Edad Inicial",
                               "Edad Final",
                               "Agente",
                               "Individual",
                               "Tarifa",
                               "Paquete",
                               "número de líneas"};

}  // namespace

// Builds the whole text in memory. The first field that cannot be stored throws, so nothing is
// written for it.
std::string EscribirCotizacion(app::FrmCotizador& w, const TablaLineas& t) {
    Escritor e;
    app::FrmAportaciones& a = w.Aportaciones();
    const std::string* textos[] = {&w.txtNombre.texto, &w.txtEdad.texto, &w.txtFechaNacimiento.texto,
                                   &w.txtExtraprimaOcupacional.texto, &w.txtExtraPrimaMedica.texto, &w.comFuma.texto,
                                   &w.comSexo.texto};
    for (int i = 0; i < 7; ++i) e.Texto(*textos[i], kCampos[i]);
    e.Entero(w.chkRiesgoSelecto.marcada ? 1 : 0);
    // "Aceptar" empties the dialog, so its boxes no longer hold the contributions the quote
    // uses; those are saved, so that the file reopens the same quote.
    const app::EstadoProceso& p = w.Proceso();
    // Any nonzero contribution in the process state means a dialog was accepted. For example,
    // AportNumPagos 5 is written as "5" instead of the dialog box's text.
    const bool aportaciones = p.AportNumPagos != 0 || p.AportMonto != 0 || p.AportFondoFinal != 0;
    const std::string noPagos = aportaciones ? std::to_string(p.AportNumPagos) : a.txtNoPagos.texto;
    const std::string monto = aportaciones ? TextoNumero(p.AportMonto) : a.txtmontoAportacion.texto;
    const std::string fondo = aportaciones ? TextoNumero(p.AportFondoFinal) : a.txtFondoFinal.texto;
    const std::string* resto[] = {&w.comMoneda.texto,        &w.comFormaPago.texto,      &w.txtTasaInteres.texto,
                                  &w.txtSumaAseguradaGlobal.texto, &w.txtPrimaTotal.texto, &noPagos,
                                  &a.txtTasaIncremento.texto, &w.comTipoIncremento.texto, &monto,
                                  &fondo,                    &w.txtEdadInicial.texto,    &w.txtEdadFinal.texto,
                                  &w.txtAgente.texto};
    // resto[i] is written under the name kCampos[8 + i], so both lists must keep the same order.
    for (int i = 0; i < 13; ++i) e.Texto(*resto[i], kCampos[8 + i]);
    e.Logico(w.optDetalle.seleccionado);
    e.Logico(w.optResumen.seleccionado);
    e.Texto(w.dbcPaquete.texto, kCampos[23]);
    e.Entero(t.NumLineasCotizacion);
    for (int k = 1; k <= t.NumLineasCotizacion; ++k) {
        const LineaCotizacion& l = t.LineasCotizacion[static_cast<size_t>(k)];
        const std::string deLinea = " de la línea " + std::to_string(k);
        e.Texto(l.Producto, "Producto" + deLinea);
        e.Entero(l.PlazoSeguro);
        e.Entero(l.Auxiliar1);
        e.Entero(l.PlazoPago);
        e.Entero(l.Auxiliar2);
        e.Simple(l.Incremento);
        e.Moneda(l.SumaAsegurada);
        e.Simple(l.Participacion);
        // Only the first set of plan flags is written. Abrir rebuilds the second set for lines
        // after the first.
        for (uint8_t b : {l.Dotal, l.EdadAlcanzada, l.Ordinario}) e.Entero(b);
        e.Texto(l.TipoPlan, "Plan" + deLinea);
        for (uint8_t b : {l.BIT, l.BPAI, l.MA, l.DI, l.TI, l.EG, l.BITF, l.CAF}) e.Entero(b);
        e.Entero(l.CantidadBeneficios);
        // Riders are indexed from 1, the same as on reading.
        for (int r = 1; r <= l.CantidadBeneficios && r <= 10; ++r) {
            e.Texto(l.Beneficio[static_cast<size_t>(r)], "Beneficio" + deLinea);
            e.Simple(l.ParticipacionBeneficio[static_cast<size_t>(r)]);
        }
    }
    return e.Resultado();
}

CotizacionLeida LeerCotizacion(const std::string& contenido) {
    Lector r(contenido);
    CotizacionLeida q;
    // Values are numbered from 1 in messages: que(7) reads "el valor 8 (Riesgo Selecto)".
    auto que = [](int i) { return std::string("el valor ") + std::to_string(i + 1) + " (" + kCampos[i] + ")"; };
    for (int i = 0; i < 7; ++i) q.encabezado.push_back(r.Texto(que(i)));
    // As stored: the check of the values refuses anything but 0 and 1.
    q.encabezado.push_back(std::to_string(r.Entero(que(7), -32768, 32767)));
    for (int i = 8; i < 21; ++i) q.encabezado.push_back(r.Texto(que(i)));
    // Booleans become "1" or "0", the form that Abrir compares against.
    q.encabezado.push_back(r.Logico(que(21)) ? "1" : "0");
    q.encabezado.push_back(r.Logico(que(22)) ? "1" : "0");
    q.encabezado.push_back(r.Texto(que(23)));
    const long long n = r.Entero(que(24), -32768, 32767);
    // At most 20 lines are accepted, and they are all checked before any line is read.
    if (n < 0 || n > 20) throw std::runtime_error("la cotización tiene " + std::to_string(n) + " líneas; caben hasta 20");
    for (int k = 1; k <= n; ++k) {
        const std::string linea = "de la línea " + std::to_string(k);
        auto campo = [&](const char* nombre) { return std::string("el campo ") + nombre + " " + linea; };
        LineaCotizacion l;
        l.Producto = r.Texto(campo("Producto"));
        // The range matches int16_t, so the cast cannot wrap.
        l.PlazoSeguro = static_cast<int16_t>(r.Entero(campo("PlazoSeguro"), -32768, 32767));
        l.Auxiliar1 = static_cast<int16_t>(r.Entero(campo("Auxiliar1"), -32768, 32767));
        l.PlazoPago = static_cast<int16_t>(r.Entero(campo("PlazoPago"), -32768, 32767));
        l.Auxiliar2 = static_cast<int16_t>(r.Entero(campo("Auxiliar2"), -32768, 32767));
        l.Incremento = static_cast<float>(r.Numero(campo("Incremento")));
        const double suma = r.Numero(campo("SumaAsegurada"));
        try {
            // Any exception from DesdeDouble, such as an amount out of range, becomes a message
            // that names the field.
            l.SumaAsegurada = Currency::DesdeDouble(suma);
        } catch (const std::exception&) {
            throw std::runtime_error(campo("SumaAsegurada") + " no es un importe válido");
        }
        l.Participacion = static_cast<float>(r.Numero(campo("Participacion")));
        // Limited to 0..255 so each value fits its uint8_t.
        for (uint8_t* b : {&l.Dotal, &l.EdadAlcanzada, &l.Ordinario})
            *b = static_cast<uint8_t>(r.Entero(campo("de plan"), 0, 255));
        l.TipoPlan = r.Texto(campo("TipoPlan"));
        for (uint8_t* b : {&l.BIT, &l.BPAI, &l.MA, &l.DI, &l.TI, &l.EG, &l.BITF, &l.CAF})
            *b = static_cast<uint8_t>(r.Entero(campo("de beneficio"), 0, 255));
        const long long m = r.Entero(campo("CantidadBeneficios"), -32768, 32767);
        // At most 10 riders, which is the number of slots that Beneficio has from index 1.
        if (m < 0 || m > 10)
            throw std::runtime_error("la línea " + std::to_string(k) + " tiene " + std::to_string(m) + " beneficios; caben hasta 10");
        l.CantidadBeneficios = static_cast<int16_t>(m);
        for (int e = 1; e <= m; ++e) {
            l.Beneficio[static_cast<size_t>(e)] = r.Texto(campo("Beneficio"));
            l.ParticipacionBeneficio[static_cast<size_t>(e)] = static_cast<float>(r.Numero(campo("ParticipacionBeneficio")));
        }
        q.lineas.push_back(l);
    }
    return q;
}

namespace {

// Thousands separators for messages: "65536" with i = 2 becomes "65,536", then i = -1 stops the
// loop.
std::string Miles(std::uintmax_t n) {
    std::string t = std::to_string(n);
    for (int i = static_cast<int>(t.size()) - 3; i > 0; i -= 3) t.insert(static_cast<size_t>(i), ",");
    return t;
}

// The cause of the last failed stream operation, as far as the system said one.
std::string CausaFlujo(int codigo) { return codigo ? CausaSistema(codigo) : "error de lectura o escritura"; }

}  // namespace

std::string LeerArchivoCotizacion(const fs::path& archivo) {
    std::error_code ec;
    const fs::file_status st = fs::status(archivo, ec);
    // A missing file is detected before any other status failure, so it gets its own message.
    if (st.type() == fs::file_type::not_found) throw std::runtime_error("el archivo no existe");
    if (ec) throw std::runtime_error("no se puede leer el archivo (" + CausaSistema(ec) + ")");
    // Only a regular file goes on to be opened. The status follows links, so a link to a folder,
    // pipe or device is refused here.
    switch (st.type()) {
        case fs::file_type::regular: break;
        case fs::file_type::directory: throw std::runtime_error("es una carpeta, no un archivo");
        case fs::file_type::fifo: throw std::runtime_error("es una tubería, no un archivo guardado");
        case fs::file_type::character:
        case fs::file_type::block: throw std::runtime_error("es un dispositivo, no un archivo guardado");
        default: throw std::runtime_error("no es un archivo guardado");
    }
    const std::string demasiado = "pasa de " + Miles(kMaximoArchivoCotizacion) +
                                  " bytes, más de lo que ocupa cualquier cotización: no es un archivo de cotización";
    const std::uintmax_t tamano = fs::file_size(archivo, ec);
    // A size that cannot be read is not an error: the bounded read below still enforces the limit.
    if (!ec && tamano > kMaximoArchivoCotizacion) throw std::runtime_error(demasiado);
    // Cleared so that CausaFlujo reports only what this open set.
    errno = 0;
    std::ifstream in(archivo, std::ios::binary);
    if (!in) throw std::runtime_error("no se puede leer el archivo (" + CausaFlujo(errno) + ")");
    // Never more than the limit, even from a file that grows while it is read.
    std::string bytes(static_cast<size_t>(kMaximoArchivoCotizacion) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read sets eof and fail, which is expected here. Only bad() means the read itself
    // failed.
    if (in.bad()) throw std::runtime_error("no se puede leer el archivo (" + CausaFlujo(errno) + ")");
    // The buffer is cut to the bytes actually read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaximoArchivoCotizacion) throw std::runtime_error(demasiado);
    return bytes;
}

void EscribirArchivoCotizacion(const fs::path& archivo, const std::string& bytes) {
    std::error_code ec;
    // A symbolic link names the file to replace; the link itself stays.
    fs::path destino = archivo;
    // symlink_status does not follow the link, so each step looks at the link itself. A missing
    // path is not a link, so the loop stops there. A relative target is resolved against the
    // link's folder: /q/a.cvi pointing to "b.cvi" gives /q/b.cvi.
    for (int saltos = 0; fs::is_symlink(fs::symlink_status(destino, ec)); ++saltos) {
        if (saltos == 40) throw std::runtime_error("demasiados enlaces simbólicos");
        const fs::path apunta = fs::read_symlink(destino, ec);
        if (ec) throw std::runtime_error("no se puede leer el enlace " + destino.string() + " (" + CausaSistema(ec) + ")");
        destino = apunta.is_absolute() ? apunta : destino.parent_path() / apunta;
    }
    const fs::file_status st = fs::status(destino, ec);
    std::optional<fs::perms> permisos;
    // Only a regular file passes on its permissions. A missing target is created new. A folder or
    // any other kind of file is refused before anything is written.
    if (fs::is_regular_file(st))
        permisos = st.permissions();
    else if (fs::exists(st))
        throw std::runtime_error(fs::is_directory(st) ? "es una carpeta" : "no es un archivo normal");

    // The temporary file sits beside the target, so the rename stays within one folder.
    fs::path temporal = destino;
    temporal += ".tmp";
    // Every failure after this point removes the temporary file, ignoring any error from that
    // removal, and then throws the cause.
    auto fallar = [&](const std::string& causa) {
        std::error_code e;
        fs::remove(temporal, e);
        throw std::runtime_error(causa);
    };
    fs::remove(temporal, ec);  // a leftover, never followed if it is a link
    {
        errno = 0;
        // Scoped so that the stream is gone before the rename.
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        if (!out) fallar(CausaFlujo(errno));
        // The file's own permissions before any byte is in it: a private file stays private.
        if (permisos) {
            fs::permissions(temporal, *permisos, fs::perm_options::replace, ec);
            if (ec) fallar("no se pudieron conservar los permisos del archivo (" + CausaSistema(ec) + ")");
        }
        errno = 0;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // close() flushes, so a write failure that had been held back shows up here.
        if (!out) fallar(CausaFlujo(errno));
    }
    // Replaces the target only after every byte has been written and the stream closed.
    fs::rename(temporal, destino, ec);
    if (ec) fallar(CausaSistema(ec));
}

bool ArchivoCotizacion::Abrir(const fs::path& archivo) {
    CotizacionLeida q;
    try {
        q = LeerCotizacion(LeerArchivoCotizacion(archivo));
        // Receives null when the window has no catalog.
        RevisarCotizacionLeida(q, w_.Catalogo() ? &*w_.Catalogo() : nullptr);
    } catch (const std::exception& e) {
        // Checked whole first: a refused file leaves the quote on the window as it was.
        w_.Ui().MostrarMensaje(app::Informacion(
            "No se pudo abrir la cotización " + archivo.filename().string() + ": " + e.what() + ".", "Validación"));
        return false;
    }
    // Set only on success, so a later Guardar writes back to this file.
    ruta = archivo;
    TablaLineas& t = flujo_.tabla;
    // The old lines are cleared before the file's lines go into slots from 1 up.
    t.Limpiar();
    const auto& h = q.encabezado;
    app::FrmAportaciones& a = w_.Aportaciones();
    w_.txtNombre.texto = h[0];
    w_.FijarEdad(h[1]);
    w_.txtFechaNacimiento.texto = h[2];
    w_.txtExtraprimaOcupacional.texto = h[3];
    w_.txtExtraPrimaMedica.texto = h[4];
    w_.comFuma.MostrarTexto(h[5]);
    // Each handler runs right after its box takes the file's text, so it sees the new value.
    w_.comFuma_Click();
    w_.comSexo.MostrarTexto(h[6]);
    w_.chkRiesgoSelecto.marcada = h[7] == "1";
    w_.comMoneda.MostrarTexto(h[8]);
    w_.comMoneda_Click();
    w_.comFormaPago.MostrarTexto(h[9]);
    w_.txtTasaInteres.texto = h[10];
    // The premium is emptied before the sum is set, then takes the file's value.
    w_.FijarPrimaTotal("");
    w_.FijarSumaAsegurada(h[11]);
    w_.FijarPrimaTotal(h[12]);
    a.txtNoPagos.texto = h[13];
    a.txtTasaIncremento.texto = h[14];
    a.txtTasaIncremento_Change();
    w_.comTipoIncremento.MostrarTexto(h[15]);
    a.txtmontoAportacion.texto = h[16];
    a.txtFondoFinal.texto = h[17];
    w_.txtEdadInicial.texto = h[18];
    w_.txtEdadFinal.texto = h[19];
    w_.txtAgente.texto = h[20];
    w_.optDetalle.seleccionado = h[21] == "1";
    w_.optResumen.seleccionado = h[22] == "1";
    w_.dbcPaquete.texto = h[23];
    // The contributions read are the ones the quote uses, as if the dialog had been accepted.
    const std::string noPagos = a.txtNoPagos.texto, monto = a.txtmontoAportacion.texto, fondo = a.txtFondoFinal.texto;
    // A calculation leaves the dialog's boxes empty, and so does a file saved after it.
    for (app::CuadroTexto* c : {&a.txtNoPagos, &a.txtmontoAportacion, &a.txtFondoFinal})
        if (Recortar(c->texto).empty()) c->texto = "0";
    // Runs the dialog's own accept on the boxes filled from the file. That empties the boxes, so
    // the file's texts are put back afterwards.
    const auto aportaciones = a.butAceptar_Click();
    a.txtNoPagos.texto = noPagos;
    a.txtmontoAportacion.texto = monto;
    a.txtFondoFinal.texto = fondo;
    a.txtTasaIncremento.texto = h[14];
    // Passes the accepted contributions to the window, as if the dialog had been accepted there.
    w_.AportacionesAceptadas(aportaciones);
    // Counts up to 20 come from LeerCotizacion, which keeps this cast in range.
    t.NumLineasCotizacion = static_cast<int16_t>(q.lineas.size());
    for (size_t k = 0; k < q.lineas.size(); ++k) {
        t.LineasCotizacion[k + 1] = q.lineas[k];
        if (k > 0) {
            // The file keeps only the first flag set, which lines after the first do not use:
            // their own set follows from product and term, as the window classified them.
            LineaCotizacion& l = t.LineasCotizacion[k + 1];
            const app::ClasePlan c = app::ClasificarPlanDe(ValorNumericoSeguro(l.Producto, 0), l.PlazoSeguro);
            l.Dotal2 = c.dotal;
            l.EdadAlcanzada2 = c.edadAlcanzada;
            l.Ordinario2 = c.ordinario;
        }
        // The file keeps no display names: each line shows its product's.
        t.NombresLinea[k + 1] = flujo_.NombreProducto(q.lineas[k].Producto);
    }
    // Runs only after every field and every line are in place.
    flujo_.MostrarCotizacionAbierta();
    return true;
}

// Two stages with their own messages: building the text (nothing is written on failure) and
// writing it to disk.
bool ArchivoCotizacion::Guardar(const fs::path& archivo) {
    const std::string nombre = archivo.filename().string();
    std::string texto;
    try {
        texto = EscribirCotizacion(w_, flujo_.tabla);
    } catch (const std::exception& e) {
        w_.Ui().MostrarMensaje(app::Informacion("No se puede guardar la cotización " + nombre + ": " + e.what() + ".", "Validación"));
        return false;
    }
    // Written beside the target and renamed over it: a failed save never destroys the last one.
    try {
        EscribirArchivoCotizacion(archivo, texto);
    } catch (const std::exception& e) {
        w_.Ui().MostrarMensaje(app::Informacion("No se pudo guardar la cotización " + nombre + ": " + e.what() + ".", "Validación"));
        return false;
    }
    return true;
}

void ArchivoCotizacion::mnuAbrir_Click() {
    auto elegido = w_.Ui().ElegirArchivoAbrir("Cotizacion.cvi", "Cotizacion Seguro de Vida (*.cvi)|*.cvi|All Files (*.*)|*.*");
    // A cancelled dialog or an empty path leaves the current quote as it is.
    if (elegido && !elegido->empty()) Abrir(*elegido);
}

void ArchivoCotizacion::mnuGuardar_Click() {
    // Only the first save of a quote asks for a name. The chosen path is kept even if that save
    // fails, so the next save uses it without asking.
    if (ruta.empty()) {
        auto elegido =
            w_.Ui().ElegirArchivoGuardar("Cotización.cvi", "Cotización Seguro de Vida (*.cvi)|*.cvi|All Files (*.*)|*.*");
        if (!elegido || elegido->empty()) return;
        ruta = *elegido;
    }
    Guardar(ruta);
}

// Always asks, and the chosen file becomes the path for later saves.
void ArchivoCotizacion::mnuGuardarComo_Click() {
    auto elegido =
        w_.Ui().ElegirArchivoGuardar("Cotizacion.cvi", "Cotización Seguro de Vida (*.cvi)|*.cvi|All Files (*.*)|*.*");
    if (!elegido || elegido->empty()) return;
    ruta = *elegido;
    Guardar(ruta);
}

}  // namespace cv::cotizacion
