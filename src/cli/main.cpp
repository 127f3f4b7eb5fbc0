// cotizador-cli: quotes, tariffs, quote files, the catalogue and batches without a window. It
// drives the same window models a person drives, so every check and message holds here too.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/conductor.h"
#include "cli/lote.h"
#include "cli/orden_catalogo.h"
#include "cli/salida.h"
#include "core/fechas.h"
#include "core/sistema.h"
#include "data/arranque.h"
#include "data/errores.h"
#include "render/render.h"

namespace fs = std::filesystem;
using namespace cv::cli;

namespace {

// The exit statuses listed here are the values of kSalidaError, kSalidaUso and kSalidaRechazo.
const char* const kAyudaGeneral = R"(Uso: cotizador-cli ORDEN [opciones]

Órdenes:
  cotizar    calcula una cotización individual (primas, recibos e ilustración)
  tarifa     calcula una tarifa sobre un rango de edades
  catalogo   lista los productos por moneda con plazos, incrementos y beneficios; revisa
             una base de datos de productos (--validar), compara dos (--comparar) y da
             su huella (--huella)
  lote       calcula un archivo CSV de cotizaciones, un resultado por renglón
  ayuda      muestra esta ayuda; "cotizador-cli ORDEN --help" la de cada orden

Estado de salida: 0 correcto; 1 falla de archivo (uno que no se puede leer o escribir, también
la salida estándar y una cotización que no se pudo guardar), de la base de datos o del programa;
2 opciones o columnas del lote no válidas; 3 la ventana rechazó la cotización (su mensaje sale
por la salida de errores).

Límites: un archivo de cotización es un archivo normal de a lo más 65,536 bytes; un renglón
del lote, de a lo más 65,536 bytes de texto UTF-8.
)";

// The prospect and file options shared by cotizar and tarifa; Ayuda prints this after either
// command's own text.
const char* const kAyudaDatos = R"(
Prospecto y cotización (lo que se escribe en la ventana "Cotizador de Vida"):
  --nombre TEXTO              nombre del prospecto
  --edad N                    edad cumplida
  --fecha-nacimiento FECHA    dd/mm/aaaa (la edad sale de la fecha)
  --sexo M|F                  Masculino o Femenino
  --fuma si|no
  --moneda Pesos|Dólares      (si falta, la del primer producto)
  --forma-pago F              Anual, Semestral, Trimestral o Mensual
  --suma-asegurada IMPORTE    suma asegurada global
  --prima-global IMPORTE      prima global (la suma asegurada se despeja)
  --numero-agente N           número de agente
  --agente TEXTO              nombre del agente (después del número)
  --aportaciones N            aportaciones adicionales: número de aportaciones,
  --monto-aportacion IMPORTE    monto de cada una,
  --fondo-final IMPORTE         o el fondo final que se busca
  --edad-tutor N              edad del padre o tutor (beneficios BITF y CAF)
  --riesgo-selecto si|no, --extraprima-ocupacional N, --extraprima-medica N,
  --tasa-interes N, --tipo-incremento Aritmetico|Geometrico   campos gerenciales
  --linea DATOS               una línea de la cotización (se repite para varias):
        producto=CODIGO|NOMBRE,pago=N,seguro=N,participacion=N,incremento=N,
        beneficios=BIT+BPAI+MA+DI+TI+EG+BITF+CAF,edad_menor=N,edad_alcanzada=22
        (la primera entrada sin "=" es el producto: --linea 1,pago=20)

Archivos y salida:
  --abrir ARCHIVO.cvi         abre una cotización guardada (las opciones la modifican;
                              las líneas dadas reemplazan a las del archivo)
  --guardar ARCHIVO.cvi       guarda la cotización calculada
  --formato texto|json|csv    (texto por omisión)
  --base-datos ARCHIVO.svi    otra base de datos de productos
  --fecha dd/mm/aaaa          la fecha de hoy (edades por fecha de nacimiento, fecha impresa)
)";

// Help for cotizar; --descripcion-beneficios and --valores-garantizados are refused for every
// other command.
const char* const kAyudaCotizar = R"(Uso: cotizador-cli cotizar [opciones] [--pdf ARCHIVO.pdf]

Llena la ventana como lo haría una persona, oprime "Ca&lcular" y "&Generar" e imprime las
líneas, el resumen de primas, el primer recibo y los subsecuentes de cada forma de pago y la
ilustración año por año. En CSV se imprime la ilustración.

Propuesta impresa:
  --pdf ARCHIVO.pdf           escribe la propuesta (páginas 1 a 3) en un PDF; no se anota
                              en el registro de uso del sistema de agentes
  --descripcion-beneficios    con la página de descripción de los beneficios adicionales
                              ("Impresión de la descripción de los Beneficios Adicionales")
  --valores-garantizados      con los valores garantizados ("Impresión de Valores Garantizados")
)";

// Help for tarifa; --edad-inicial and --edad-final are refused for every other command.
const char* const kAyudaTarifa = R"(Uso: cotizador-cli tarifa [opciones] [--edad-inicial N] [--edad-final N] [--pdf ARCHIVO.pdf]

Pasa la ventana a "Generador Tarifas", calcula cada edad del rango (15 a 70 si no se dice) e
imprime los renglones de la ventana principal y los de la hoja de tarifas. En CSV, la hoja.
Con --pdf escribe además la hoja de tarifas impresa (27 edades por página) en un PDF.
)";

// Help for catalogo; its own options are read by LeerOpcionCatalogo and checked by
// RevisarOpcionesCatalogo.
const char* const kAyudaCatalogo = R"(Uso: cotizador-cli catalogo [--formato texto|json|csv] [--base-datos ARCHIVO.svi]
       cotizador-cli catalogo --validar [--base-datos ARCHIVO.svi] [--formato texto|json|csv]
       cotizador-cli catalogo --comparar ANTERIOR.svi NUEVA.svi [--formato texto|json|csv]
       cotizador-cli catalogo --huella [--base-datos ARCHIVO.svi]

Sin más opciones lista los productos de cada moneda con sus plazos de pago y de seguro, los
incrementos que ofrece cada plazo y los beneficios adicionales que la ventana habilita (para
un prospecto de 35 años y, cuando difieren, para uno menor de edad).

--validar   revisa la base de datos como la usará el programa: cada producto, plazo,
            incremento y combinación de beneficios que la ventana permite, a cada edad que
            acepta, debe tener lo que lee el motor (tablas de mortalidad, comisiones,
            descuento por volumen, tarifas de beneficios, opciones gerenciales); cada valor
            debe estar en su rango, y cada cotización debe calcularse sin error, con cifras
            finitas y no negativas. Lista cada problema con su tabla, renglón y campo.
            Estado 0 solo cuando no hay ninguno; 1 cuando los hay.
--comparar  lo que cambió de ANTERIOR a NUEVA, tabla por tabla y renglón por renglón (productos
            y plazos agregados o eliminados, valores con el anterior y el nuevo), y el mayor
            cambio de prima entre las cotizaciones de --validar, con la cotización donde ocurre.
--huella    la huella de la base de datos: la versión del programa y un resumen de su
            contenido. Cada propuesta y hoja de tarifas la imprime al pie.
)";

// Help for lote; the limits it states come from kMaximoRenglonLote and ResultadosEnArchivo.
const char* const kAyudaLote = R"(Uso: cotizador-cli lote [ENTRADA.csv|-] [--salida ARCHIVO] [--formato csv|json]
                         [--base-datos ARCHIVO.svi] [--fecha dd/mm/aaaa]

Lee un CSV con encabezados (columnas en el README: id, nombre, edad, ..., producto,
plazo_pago, ..., producto_2, ...), calcula una cotización por renglón y escribe un renglón
de resultado por cada uno, en el mismo orden; un renglón rechazado lleva el mensaje de la
ventana. En JSON, un objeto por renglón. El avance sale por la salida de errores.

Cada columna va una vez; las celdas son texto UTF-8 sin caracteres nulos (un renglón que no lo
es sale con estado "error"). Un renglón de más de 65,536 bytes detiene el lote. Con --salida
el resultado se escribe aparte y solo reemplaza al archivo cuando el lote termina.
)";

// Everything the command line set. The catalogue command gets baseDatos and formato copied into
// its own options once all arguments are read.
struct Opciones {
    std::string orden;
    Peticion peticion;
    Formato formato = Formato::Texto;
    // Needed because lote defaults to csv instead of texto, and only an explicit choice may
    // override that.
    bool formatoDado = false;
    OrdenCatalogo catalogo;  // --validar, --comparar, --huella
    fs::path baseDatos, salida, entrada;
    fs::path pdf;                                 // the printed proposal or tariff sheet
    bool descripciones = false, garantizados = false;  // the illustration window's print boxes
    std::optional<cv::Fecha> fecha;
    bool ayuda = false;
};

// Only the three lower-case spellings are accepted.
Formato LeerFormato(const std::string& v) {
    if (v == "texto") return Formato::Texto;
    if (v == "json") return Formato::Json;
    if (v == "csv") return Formato::Csv;
    throw ErrorUso("El formato \"" + v + "\" no existe: texto, json o csv.");
}

// Reads the command, then each option as "--x=value" or "--x value". A usage error anywhere throws
// ErrorUso, which Principal turns into status 2.
Opciones LeerOpciones(int argc, char** argv) {
    Opciones o;
    if (argc < 2) {
        o.ayuda = true;
        return o;
    }
    o.orden = argv[1];
    // "ayuda cotizar", "--help tarifa" and the like show that command's help. With no command
    // after them, orden is empty and Ayuda prints the general text.
    if (o.orden == "ayuda" || o.orden == "--help" || o.orden == "-h") {
        o.orden = argc > 2 ? argv[2] : "";
        o.ayuda = true;
        return o;
    }
    if (o.orden != "cotizar" && o.orden != "tarifa" && o.orden != "catalogo" && o.orden != "lote")
        throw ErrorUso("No existe la orden \"" + o.orden + "\" (cotizar, tarifa, catalogo, lote, ayuda).");
    Peticion& p = o.peticion;
    using Texto = std::optional<std::string> Peticion::*;
    const std::map<std::string, Texto> textos = {
        {"--nombre", &Peticion::nombre},
        {"--edad", &Peticion::edad},
        {"--fecha-nacimiento", &Peticion::fechaNacimiento},
        {"--sexo", &Peticion::sexo},
        {"--fuma", &Peticion::fuma},
        {"--moneda", &Peticion::moneda},
        {"--forma-pago", &Peticion::formaPago},
        {"--suma-asegurada", &Peticion::sumaAsegurada},
        {"--prima-global", &Peticion::primaGlobal},
        {"--numero-agente", &Peticion::numeroAgente},
        {"--agente", &Peticion::agente},
        {"--extraprima-ocupacional", &Peticion::extraprimaOcupacional},
        {"--extraprima-medica", &Peticion::extraprimaMedica},
        {"--tasa-interes", &Peticion::tasaInteres},
        {"--tipo-incremento", &Peticion::tipoIncremento},
        {"--aportaciones", &Peticion::aportaciones},
        {"--monto-aportacion", &Peticion::montoAportacion},
        {"--fondo-final", &Peticion::fondoFinal},
        {"--edad-tutor", &Peticion::edadTutor},
        {"--edad-inicial", &Peticion::edadInicial},
        {"--edad-final", &Peticion::edadFinal},
    };
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // --help only sets a flag and reading goes on, so a bad option later on the line is still
        // reported, as a usage error, instead of the help.
        if (a == "--help" || a == "-h") {
            o.ayuda = true;
            continue;
        }
        if (a == "--descripcion-beneficios" || a == "--valores-garantizados") {
            if (o.orden != "cotizar") throw ErrorUso("La opción " + a + " es de la orden cotizar.");
            (a == "--descripcion-beneficios" ? o.descripciones : o.garantizados) = true;
            continue;
        }
        // Arguments that LeerOpcionCatalogo accepts are not looked at further here.
        if (o.orden == "catalogo" && LeerOpcionCatalogo(o.catalogo, argc, argv, i)) continue;
        // For lote, "-" or any argument not starting with "--" names the input, and a second one
        // is refused.
        if (o.orden == "lote" && (a == "-" || a.rfind("--", 0) != 0)) {
            if (!o.entrada.empty()) throw ErrorUso("El lote lee un solo archivo.");
            o.entrada = a;
            continue;
        }
        std::string valor;
        const size_t igual = a.find('=');
        // Only "--" options are split at '=': "--edad=35" gives --edad and 35. Otherwise the next
        // argument is the value, whatever it looks like.
        if (a.rfind("--", 0) == 0 && igual != std::string::npos) {
            valor = a.substr(igual + 1);
            a = a.substr(0, igual);
        } else {
            // A word with no value after it, an option or a stray word, is reported as missing its
            // value before its name is checked.
            if (i + 1 >= argc) throw ErrorUso("Falta el valor de " + a + ".");
            valor = argv[++i];
        }
        // lote and catalogo take only file, format and date options, plus --salida for lote.
        // Everything else is refused here, before the option table is looked at.
        if (o.orden == "lote" || o.orden == "catalogo") {
            if (a != "--formato" && a != "--base-datos" && a != "--fecha" && !(o.orden == "lote" && a == "--salida"))
                throw ErrorUso("La orden " + o.orden + " no lleva la opción " + a + ".");
        } else if ((a == "--edad-inicial" || a == "--edad-final") && o.orden != "tarifa") {
            throw ErrorUso("La opción " + a + " es de la orden tarifa.");
        }
        // The text options are stored as given; their values are judged later by the window when
        // the form is filled.
        if (auto t = textos.find(a); t != textos.end()) {
            p.*(t->second) = valor;
        } else if (a == "--linea") {
            // Each --linea adds one line, in the order given.
            p.lineas.push_back(LeerLinea(valor));
        } else if (a == "--riesgo-selecto") {
            auto b = LeerSiNo(valor);
            if (!b) throw ErrorUso("--riesgo-selecto es si o no.");
            p.riesgoSelecto = *b;
        } else if (a == "--abrir") {
            p.abrir = valor;
        } else if (a == "--guardar") {
            p.guardar = valor;
        } else if (a == "--formato") {
            o.formato = LeerFormato(valor);
            o.formatoDado = true;
        } else if (a == "--base-datos") {
            o.baseDatos = valor;
        } else if (a == "--pdf") {
            if (o.orden != "cotizar" && o.orden != "tarifa") throw ErrorUso("La opción --pdf es de las órdenes cotizar y tarifa.");
            if (valor.empty()) throw ErrorUso("Falta el nombre del archivo de --pdf.");
            o.pdf = valor;
        } else if (a == "--salida") {
            o.salida = valor;
        } else if (a == "--fecha") {
            auto f = cv::LeerFecha(valor);
            if (!f) throw ErrorUso("La fecha \"" + valor + "\" no es una fecha dd/mm/aaaa.");
            o.fecha = *f;
        } else {
            throw ErrorUso("No existe la opción " + a + " (cotizador-cli " + o.orden + " --help).");
        }
    }
    // Copied after the loop so that the order of the options does not matter to the catalogue
    // command.
    if (o.orden == "catalogo") {
        o.catalogo.baseDatos = o.baseDatos;
        o.catalogo.formato = o.formato;
        RevisarOpcionesCatalogo(o.catalogo);
    }
    // lote writes csv unless told otherwise, and an explicit texto is a usage error.
    if (o.orden == "lote" && !o.formatoDado) o.formato = Formato::Csv;
    if (o.orden == "lote" && o.formato == Formato::Texto) throw ErrorUso("El lote escribe csv o json.");
    return o;
}

// An empty or unknown command name gets the general help.
void Ayuda(const std::string& orden, std::ostream& out) {
    if (orden == "cotizar")
        out << kAyudaCotizar << kAyudaDatos;
    else if (orden == "tarifa")
        out << kAyudaTarifa << kAyudaDatos;
    else if (orden == "catalogo")
        out << kAyudaCatalogo;
    else if (orden == "lote")
        out << kAyudaLote;
    else
        out << kAyudaGeneral;
}

// Messages of the print commands go to standard error.
class MensajesError : public cv::app::Interaccion {
public:
    // The print commands may report through this, so their messages are written to standard error.
    // The two dialogs have nothing to ask on the command line and do nothing.
    void MostrarMensaje(const cv::app::Mensaje& m) override { std::cerr << m.texto << "\n"; }
    void MostrarAportaciones(cv::app::FrmAportaciones&) override {}
    void MostrarEdadPadreTutor(cv::app::FrmEdad&) override {}
};

// The printed proposal or tariff sheet into the PDF file. The command line has no login: no
// usage record is written.
bool EscribirPdf(Conductor& c, const Opciones& o, const cv::Fecha& hoy) {
    // The proposal is printed from a copy of the illustration window, so the print boxes set from
    // the options do not change the Conductor's own.
    cv::render::SinPantalla qt;
    MensajesError ui;
    auto destino = cv::render::EnArchivoPdf(o.pdf);
    const cv::EstadoMotor& e = c.Corrida().Motor().Estado();
    cv::salida::ResultadoImpresion r;
    if (o.orden == "cotizar") {
        cv::salida::FrmEstudio estudio = c.Estudio();
        estudio.chkImpresionDescripcion.marcada = o.descripciones;
        estudio.ChckImprimeProrrogado.marcada = o.garantizados;
        r = cv::salida::ImprimirPropuesta(ui, destino, estudio, c.Ventana(), e, c.Corrida().montos, hoy, nullptr);
    } else {
        r = cv::salida::ImprimirTarifas(ui, destino, c.Hoja(), c.Ventana(), e, hoy);
    }
    // Any result other than Completa counts as a failed PDF, and Principal turns that into status
    // 1.
    return r == cv::salida::ResultadoImpresion::Completa;
}

// The results of a batch with --salida: written beside the file under a temporary name and
// renamed over it when the batch ends; a batch that does not end (refused input, a failed write,
// exhausted memory) leaves nothing behind.
class ResultadosEnArchivo {
public:
    // The temporary file is the destination's name plus ".tmp" in the same folder. O_TRUNC empties
    // one left there before, and 0666 is further reduced by the process umask.
    explicit ResultadosEnArchivo(fs::path destino) : destino_(std::move(destino)), temporal_(destino_.string() + ".tmp") {
        fd_ = ::open(temporal_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) throw std::runtime_error("No se puede escribir " + destino_.string() + ": " + cv::CausaSistema(errno) + ".");
        // The destructor does not run for a constructor that throws: the file just made goes here.
        try {
            // If building the buffer throws, such as bad_alloc, the descriptor and the new file
            // are released here and the exception goes on.
            memoria_ = std::make_unique<SalidaDescriptor>(fd_);
        } catch (...) {
            ::close(fd_);
            ::unlink(temporal_.c_str());
            throw;
        }
        // The stream writes through the buffer that owns the descriptor; until then flujo_ has no
        // buffer at all.
        flujo_.rdbuf(memoria_.get());
    }
    // Unless Terminar succeeded, the buffer is dropped before its descriptor is closed, and the
    // temporary file is removed. After a failed Terminar, fd_ is already -1 and is not closed
    // twice.
    ~ResultadosEnArchivo() {
        if (hecho_) return;
        memoria_.reset();
        if (fd_ >= 0) ::close(fd_);
        ::unlink(temporal_.c_str());
    }
    ResultadosEnArchivo(const ResultadosEnArchivo&) = delete;
    ResultadosEnArchivo& operator=(const ResultadosEnArchivo&) = delete;

    std::ostream& Flujo() { return flujo_; }
    // The error the buffer recorded, read when a write fails, to name the system's cause.
    int Error() const { return memoria_->Error(); }
    // On disk whole, then under its name.
    void Terminar() {
        // The first error wins: flush, then fsync so the data are on disk before the name changes,
        // then close, then rename. Any error throws, and the destructor then removes the temporary
        // file.
        int error = memoria_->Vaciar() ? 0 : memoria_->Error();
        if (!error && ::fsync(fd_) != 0) error = errno;
        if (::close(fd_) != 0 && !error) error = errno;
        // Set right after close, whether it failed or not, so nothing closes the descriptor again.
        fd_ = -1;
        if (!error && ::rename(temporal_.c_str(), destino_.c_str()) != 0) error = errno;
        if (error) throw std::runtime_error("No se pudo escribir " + destino_.string() + ": " + cv::CausaSistema(error) + ".");
        hecho_ = true;
    }

private:
    fs::path destino_, temporal_;
    int fd_ = -1;
    std::unique_ptr<SalidaDescriptor> memoria_;
    std::ostream flujo_{nullptr};
    bool hecho_ = false;
};

// Returns the exit status. Errors that are not about writing, such as a row too long, leave
// through Principal's handlers, and any temporary file goes with the destructor of resultados.
int Lote(Conductor& c, const Opciones& o, std::ostream& estandar, const SalidaDescriptor& memoriaEstandar) {
    std::ifstream archivo;
    std::istream* entrada = &std::cin;
    if (!o.entrada.empty() && o.entrada != "-") {
        // Binary mode hands every byte, CR included, to the CSV reader, which handles CR LF
        // itself.
        archivo.open(o.entrada, std::ios::binary);
        if (!archivo) {
            std::cerr << "No se puede leer el lote " << o.entrada.string() << ": " << cv::CausaSistema(errno) << ".\n";
            return kSalidaError;
        }
        entrada = &archivo;
    }
    std::optional<ResultadosEnArchivo> resultados;
    if (!o.salida.empty()) {
        try {
            resultados.emplace(o.salida);
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << "\n";
            return kSalidaError;
        }
    }
    // Results go to the temporary file when --salida is given, otherwise to the checked standard
    // output.
    std::ostream& salida = resultados ? resultados->Flujo() : estandar;
    // On a terminal, progress rewrites one line with \r; otherwise each report is a line of its
    // own and reports are sparser.
    const bool terminal = isatty(STDERR_FILENO);
    const auto inicio = std::chrono::steady_clock::now();
    auto segundos = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(); };
    auto avance = [&](const TotalesLote& t) {
        std::fprintf(stderr, "%slote: %ld cotizaciones (%ld correctas, %ld rechazadas, %ld con error), %.1f s%s",
                     terminal ? "\r" : "", t.filas, t.correctas, t.rechazadas, t.errores, segundos(), terminal ? "" : "\n");
    };
    const long cada = terminal ? 500 : 10000;
    TotalesLote t;
    try {
        t = EjecutarLote(c, *entrada, salida, o.formato, avance, cada);
    } catch (const SalidaInterrumpida& e) {
        if (terminal) std::fputc('\n', stderr);
        const int error = resultados ? resultados->Error() : memoriaEstandar.Error();
        std::cerr << "No se pudo escribir el resultado del lote en "
                  << (resultados ? o.salida.string() : std::string("la salida estándar")) << " ("
                  << (e.filas ? "renglón " + std::to_string(e.filas) : std::string("encabezado")) << "): " << cv::CausaSistema(error) << "; el lote se detuvo"
                  << (resultados ? " y el archivo no se escribió.\n" : ".\n");
        return kSalidaError;
    }
    // The final totals are shown on a terminal always, with a newline to close the \r line.
    // Otherwise only for 1000 rows or more, and not when the last periodic report already showed
    // them: with cada 10000, 25,000 rows print a final line and 20,000 do not.
    if ((t.filas >= 1000 || terminal) && (terminal || t.filas % cada != 0)) {
        avance(t);
        if (terminal) std::fputc('\n', stderr);
    }
    if (resultados) {
        try {
            // Only here does the output file take its name; any failure before this leaves the old
            // file as it was.
            resultados->Terminar();
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << "\n";
            return kSalidaError;
        }
    }
    return 0;
}

// --guardar: the calculated quote into its file. A quote the file cannot hold and a file that
// cannot be written are both a failed file.
bool GuardarCotizacion(Conductor& c, const fs::path& archivo) {
    // Made absolute before saving; messages name only the file name.
    const fs::path ruta = archivo.is_absolute() ? archivo : fs::absolute(archivo);
    std::string texto;
    try {
        // "No se puede" means a quote the file cannot hold, "No se pudo" means the writing failed,
        // and both end with status 1.
        texto = cv::cotizacion::EscribirCotizacion(c.Ventana(), c.Lineas());
    } catch (const std::runtime_error& e) {
        std::cerr << "No se puede guardar la cotización " << ruta.filename().string() << ": " << e.what() << ".\n";
        return false;
    }
    try {
        cv::cotizacion::EscribirArchivoCotizacion(ruta, texto);
    } catch (const std::runtime_error& e) {
        std::cerr << "No se pudo guardar la cotización " << ruta.filename().string() << ": " << e.what() << ".\n";
        return false;
    }
    return true;
}

}  // namespace

// Runs a command and returns its exit status. Standard output goes through a buffer that keeps the
// first write error.
static int Principal(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Every byte of the results is checked: a full disk or a closed pipe is a failure said as such.
    SalidaDescriptor memoriaSalida(STDOUT_FILENO);
    std::ostream salida(&memoriaSalida);
    // Flushes standard output, reporting any failure once. It turns success into status 1 but
    // keeps a nonzero status, so a refusal (3) with a broken pipe is still 3.
    auto terminar = [&](int estado) {
        if (memoriaSalida.Vaciar()) return estado;
        std::cerr << "No se pudo escribir la salida estándar: " << cv::CausaSistema(memoriaSalida.Error()) << ".\n";
        return estado == 0 ? kSalidaError : estado;
    };
    Opciones o;
    try {
        // Usage errors end with status 2 before anything is written.
        o = LeerOpciones(argc, argv);
    } catch (const ErrorUso& e) {
        std::cerr << e.what() << "\n";
        return kSalidaUso;
    }
    if (o.ayuda) {
        Ayuda(o.orden, salida);
        return terminar(0);
    }
    const fs::path carpeta = cv::datos::CarpetaAplicacion();
    // --fecha stands for today in ages by birth date and in printed dates.
    const cv::Fecha hoy = o.fecha.value_or(cv::Hoy());
    try {
        if (o.orden == "catalogo") {
            // catalogo opens its databases itself, so the Conductor is built only for the other
            // commands.
            const int estado = EjecutarOrdenCatalogo(o.catalogo, carpeta, hoy, salida);
            return terminar(estado);
        }
        auto catalogo = AbrirCatalogo(o.baseDatos, carpeta);
        Conductor c(catalogo, hoy, carpeta);
        if (o.orden == "lote") {
            const int estado = Lote(c, o, salida, memoriaSalida);
            // When the output already failed, Lote has said so, and terminar would say it again.
            return memoriaSalida.Error() ? estado : terminar(estado);  // a failed output is said once
        }
        // A quote file that cannot be read, or not written, is a file failure; what the window
        // says of its values is the window's.
        if (o.peticion.abrir) ComprobarArchivoCotizacion(*o.peticion.abrir);
        // The save is taken out of the request so it happens here, after the run. Its failure is
        // then status 1, and it comes before printing, so a failed save prints no results.
        const std::optional<fs::path> guardar = o.peticion.guardar;
        o.peticion.guardar.reset();
        if (o.orden == "cotizar")
            c.Cotizar(o.peticion);
        else
            c.Tarifa(o.peticion);
        if (guardar && !GuardarCotizacion(c, *guardar)) return kSalidaError;
        if (o.orden == "cotizar")
            ImprimirCotizacion(c, o.formato, salida);
        else
            ImprimirTarifa(c, o.formato, salida);
        // The results are flushed before the PDF is written; a failed standard output ends with
        // status 1 and no PDF.
        if (const int estado = terminar(0); estado != 0) return estado;
        if (!o.pdf.empty() && !EscribirPdf(c, o, hoy)) return kSalidaError;
        return 0;
    } catch (const Rechazo& e) {
        for (const auto& m : e.mensajes) std::cerr << (m.titulo.empty() ? "" : m.titulo + ": ") << m.texto << "\n";
        return terminar(kSalidaRechazo);
    } catch (const ErrorUso& e) {
        std::cerr << e.what() << "\n";
        return terminar(kSalidaUso);
    } catch (const std::exception& e) {
        std::cerr << DescribirFalla(e) << "\n";
        return terminar(kSalidaError);
    }
}

// Principal's handlers are not yet in place for an allocation failure in the output buffer or the
// options, so bad_alloc is caught here and turned into status 1 with a message.
int main(int argc, char** argv) {
    // Memory can run out before the commands' own handlers stand (the output's buffer, the
    // options): never the library's English words and an abort.
    try {
        return Principal(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("No hay memoria suficiente para terminar.\n", stderr);
        return kSalidaError;
    }
}
