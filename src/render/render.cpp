#include "render/render.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <system_error>

#include "data/arranque.h"

namespace fs = std::filesystem;

namespace cv::render {

namespace {

QString Q(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// A stationery picture: its shapes, drawn by the SVG renderer, and its texts, drawn as texts. The
// SVG renderer would draw the letters of a picture scaled to a rectangle as outlines: a page of
// them weighs a megabyte and its words cannot be searched.
enum class Ancla { Inicio, Centro, Fin };
struct TextoPapeleria {
    QPointF punto;  // the baseline's anchor, in the picture's own units
    std::string familia;
    double tamano = 0;
    bool negrita = false;
    Ancla ancla = Ancla::Inicio;
    QColor color;
    std::string texto;
};
struct Papeleria {
    std::unique_ptr<QSvgRenderer> formas;
    std::vector<TextoPapeleria> textos;
    QRectF caja;  // the view box
};

std::unique_ptr<Papeleria> CargarPapeleria(const fs::path& ruta) {
    std::error_code ec;
    if (!fs::is_regular_file(ruta, ec)) return nullptr;
    QFile archivo(QString::fromStdString(ruta.string()));
    if (!archivo.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray svg = archivo.readAll();
    auto p = std::make_unique<Papeleria>();
    QXmlStreamReader x(svg);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = x.attributes();
        if (x.name() == QLatin1String("svg")) {
            const QStringList v = a.value("viewBox").toString().split(' ', Qt::SkipEmptyParts);
            if (v.size() == 4) p->caja = QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
        } else if (x.name() == QLatin1String("text")) {
            TextoPapeleria t;
            t.punto = QPointF(a.value("x").toDouble(), a.value("y").toDouble());
            t.familia = a.value("font-family").toString().toStdString();
            t.tamano = a.value("font-size").toDouble();
            t.negrita = a.value("font-weight") == QLatin1String("bold");
            const auto ancla = a.value("text-anchor");
            t.ancla = ancla == QLatin1String("middle") ? Ancla::Centro : ancla == QLatin1String("end") ? Ancla::Fin : Ancla::Inicio;
            t.color = a.hasAttribute("fill") ? QColor(a.value("fill").toString()) : QColor(Qt::black);
            t.texto = x.readElementText().toStdString();
            p->textos.push_back(std::move(t));
        }
    }
    if (x.hasError() || p->caja.isEmpty()) return nullptr;
    QString formas = QString::fromUtf8(svg);
    formas.remove(QRegularExpression("<text\\b[^>]*>.*?</text>", QRegularExpression::DotMatchesEverythingOption));
    p->formas = std::make_unique<QSvgRenderer>(formas.toUtf8());
    if (!p->formas->isValid()) return nullptr;
    return p;
}

// Paints documents on a printer within one painter session: a PDF file takes several documents,
// a printer one per session (one job each).
class Pintor {
public:
    Pintor(QPrinter& impresora, fs::path papeleria) : impresora_(impresora), papeleria_dir_(std::move(papeleria)) {}
    ~Pintor() {
        // Run while a failure unwinds too (an exhausted memory): a second one must not end the program.
        try {
            if (painter_ && painter_->isActive()) painter_->end();
        } catch (...) {
        }
    }

    bool Comenzar(std::string& error) {
        if (painter_->begin(&impresora_)) {
            paginas_ = 0;
            return true;
        }
        error = impresora_.outputFormat() == QPrinter::PdfFormat
                    ? "no se puede escribir el archivo " + impresora_.outputFileName().toStdString()
                    : "la impresora " + impresora_.printerName().toStdString() + " no acepta el documento";
        return false;
    }

    bool Pintar(const salida::Documento& d, std::string& error) {
        // Each document starts on a page of its own.
        if (paginas_ > 0 && !NuevaPagina(error)) return false;
        bool paginaVacia = true;
        for (const auto& op : d.operaciones) {
            if (std::holds_alternative<salida::FinDocumento>(op)) break;
            if (std::holds_alternative<salida::NuevaPagina>(op)) {
                if (!NuevaPagina(error)) return false;
                paginaVacia = true;
                continue;
            }
            if (paginaVacia) {
                ++paginas_;
                paginaVacia = false;
            }
            if (auto i = std::get_if<salida::Imagen>(&op)) {
                if (!Imagen(*i, error)) return false;
            } else if (auto t = std::get_if<salida::Texto>(&op)) {
                Texto(*t);
            }
        }
        return true;
    }

    bool Terminar(std::string& error) {
        if (!painter_ || !painter_->isActive()) return true;
        try {
            if (painter_->end()) return true;
        } catch (const std::bad_alloc&) {
            // Qt leaves the painter active after an end that ran out of memory, and its
            // destructor, which may not throw, would try again and abort the program: the
            // painter is let go, its file removed by the destination.
            static_cast<void>(painter_.release());
            throw;
        }
        error = "el documento no se pudo terminar en la impresora";
        return false;
    }

private:
    double Px(double twips) const { return twips * impresora_.resolution() / 1440.0; }
    double X(double twips) const { return Px(twips + salida::kMargenIzquierdo); }
    double Y(double twips) const { return Px(twips + salida::kMargenSuperior); }

    bool NuevaPagina(std::string& error) {
        if (impresora_.newPage()) return true;
        error = "la impresora no aceptó una página nueva";
        return false;
    }

    bool Imagen(const salida::Imagen& i, std::string& error) {
        auto it = papeleria_.find(i.nombre);
        if (it == papeleria_.end()) {
            const fs::path ruta = papeleria_dir_ / (i.nombre + ".svg");
            auto p = CargarPapeleria(ruta);
            if (!p) {
                error = "falta la papelería \"" + i.nombre + "\" (" + ruta.string() + ")";
                return false;
            }
            it = papeleria_.emplace(i.nombre, std::move(p)).first;
        }
        const Papeleria& p = *it->second;
        const QRectF destino(X(i.x), Y(i.y), Px(i.ancho), Px(i.alto));
        // The drawing's own state: nothing of the texts drawn before (a bold heading) carries
        // into the picture.
        painter_->save();
        painter_->setFont(QFont());
        p.formas->render(painter_.get(), destino);
        painter_->restore();
        const double sx = destino.width() / p.caja.width(), sy = destino.height() / p.caja.height();
        for (const TextoPapeleria& t : p.textos) {
            QFont f = FuenteQt({t.familia, t.tamano * sy * 72.0 / impresora_.resolution(), t.negrita});
            const QFontMetricsF fm(f, &impresora_);
            double x = destino.x() + (t.punto.x() - p.caja.x()) * sx;
            const double ancho = fm.horizontalAdvance(QString::fromStdString(t.texto));
            if (t.ancla == Ancla::Centro) x -= ancho / 2;
            if (t.ancla == Ancla::Fin) x -= ancho;
            painter_->setFont(f);
            painter_->setPen(t.color);
            painter_->drawText(QPointF(x, destino.y() + (t.punto.y() - p.caja.y()) * sy), QString::fromStdString(t.texto));
        }
        return true;
    }

    void Texto(const salida::Texto& t) {
        const QFont f = FuenteQt(t.fuente);
        painter_->setFont(f);
        painter_->setPen(Qt::black);
        // The stationery shows between the letters.
        painter_->setBackgroundMode(Qt::TransparentMode);
        const QFontMetricsF fm(f, &impresora_);
        // The Y of a text is the top of its line.
        painter_->drawText(QPointF(X(t.x), Y(t.y) + fm.ascent()), Q(t.texto));
    }

    QPrinter& impresora_;
    fs::path papeleria_dir_;
    std::unique_ptr<QPainter> painter_ = std::make_unique<QPainter>();
    std::map<std::string, std::unique_ptr<Papeleria>> papeleria_;
    int paginas_ = 0;
};

class DestinoQt : public salida::DestinoImpresion {
public:
    explicit DestinoQt(fs::path papeleria) : papeleria_(std::move(papeleria)), medidor_(impresora) {}
    QPrinter impresora{QPrinter::HighResolution};
    salida::MedidorTexto& Medidor() override { return medidor_; }

protected:
    fs::path papeleria_;
    MedidorQt medidor_;
};

// The documents of a command as one print job: a printer set to print into a file gets every
// page in it, as a printer gets them in one go.
class DestinoImpresora : public DestinoQt {
public:
    explicit DestinoImpresora(fs::path papeleria) : DestinoQt(std::move(papeleria)), pintor_(impresora, papeleria_) {}
    void Imprimir(const salida::Documento& d) override {
        std::string error;
        if (!comenzado_) {
            PrepararImpresora(impresora);
            if (!pintor_.Comenzar(error)) throw salida::ErrorImpresion(error);
            comenzado_ = true;
            if (!pintor_.Pintar(d, error)) {
                impresora.abort();
                throw salida::ErrorImpresion(error);
            }
            return;
        }
        // A later document that fails leaves the pages before it printed.
        if (!pintor_.Pintar(d, error)) {
            std::string ignorado;
            pintor_.Terminar(ignorado);
            throw salida::ErrorImpresion(error);
        }
    }
    void Terminar() override {
        std::string error;
        if (!pintor_.Terminar(error)) throw salida::ErrorImpresion(error);
    }

private:
    Pintor pintor_;
    bool comenzado_ = false;
};

// A PDF file written to its end: its last bytes hold the end-of-file mark.
bool TerminaComoPdf(const fs::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    if (!in.seekg(0, std::ios::end)) return false;
    const std::streamoff tamano = in.tellg();
    if (tamano <= 0) return false;
    const std::streamoff cola = std::min<std::streamoff>(tamano, 32);
    std::string fin(static_cast<size_t>(cola), '\0');
    in.seekg(tamano - cola);
    in.read(fin.data(), cola);
    return in && fin.find("%%EOF") != std::string::npos;
}

// Every document into one file, put in place at the end.
class DestinoPdf : public DestinoQt {
public:
    DestinoPdf(fs::path archivo, fs::path papeleria)
        : DestinoQt(std::move(papeleria)), archivo_(std::move(archivo)), parcial_(archivo_), pintor_(impresora, papeleria_) {
        parcial_ += ".parcial";
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(parcial_.string()));
        PrepararImpresora(impresora);
    }
    ~DestinoPdf() override {
        // Also run while an exhausted memory unwinds: a second failure here must not end the
        // program, and the partial file goes whatever happened.
        try {
            std::string ignorado;
            pintor_.Terminar(ignorado);
        } catch (...) {
        }
        std::error_code ec;
        fs::remove(parcial_, ec);
    }
    bool EsArchivo() const override { return true; }

    void Imprimir(const salida::Documento& d) override {
        std::string error;
        if (!comenzado_) {
            if (!pintor_.Comenzar(error)) throw salida::ErrorImpresion(error);
            comenzado_ = true;
        }
        if (!pintor_.Pintar(d, error)) throw salida::ErrorImpresion(error);
    }
    void Terminar() override {
        std::string error;
        if (!pintor_.Terminar(error)) throw salida::ErrorImpresion(error);
        // Qt's PDF writer ignores failed writes (a full disk): a file without its end is refused.
        if (!TerminaComoPdf(parcial_)) throw salida::ErrorImpresion("el archivo " + archivo_.string() + " quedó incompleto");
        std::error_code ec;
        if (fs::rename(parcial_, archivo_, ec), ec) throw salida::ErrorImpresion("no se puede escribir el archivo " + archivo_.string());
    }

private:
    fs::path archivo_, parcial_;
    Pintor pintor_;
    bool comenzado_ = false;
};

}  // namespace

fs::path CarpetaPapeleria() { return datos::CarpetaAplicacion() / "papeleria"; }

void PrepararImpresora(QPrinter& impresora) {
    impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    impresora.setFullPage(true);
    // The dialog's copies and page range are not used: one copy of every page.
    impresora.setCopyCount(1);
    impresora.setPrintRange(QPrinter::AllPages);
    impresora.setFromTo(0, 0);
}

QFont FuenteQt(const salida::Fuente& fuente) {
    static const bool sustitutos = [] {
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        QFont::insertSubstitution("Arial", "Liberation Sans");
        return true;
    }();
    (void)sustitutos;
    QFont f(Q(fuente.nombre));
    f.setPointSizeF(fuente.tamano);
    f.setBold(fuente.negrita);
    // Widths as printed, not as snapped to a screen's pixels.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double MedidorQt::Ancho(const salida::Fuente& fuente, std::string_view texto) {
    const QFontMetricsF fm(FuenteQt(fuente), &d_);
    return fm.horizontalAdvance(Q(texto)) * 1440.0 / d_.logicalDpiX();
}

double MedidorQt::AltoLinea(const salida::Fuente& fuente) {
    const QFontMetricsF fm(FuenteQt(fuente), &d_);
    return fm.lineSpacing() * 1440.0 / d_.logicalDpiY();
}

bool ImprimirDocumento(const salida::Documento& documento, QPrinter& impresora, std::string& error,
                       const fs::path& papeleria) {
    PrepararImpresora(impresora);
    Pintor p(impresora, papeleria);
    if (!p.Comenzar(error)) return false;
    if (!p.Pintar(documento, error)) {
        impresora.abort();
        return false;
    }
    return p.Terminar(error);
}

bool GuardarPdf(const std::vector<salida::Documento>& documentos, const fs::path& archivo, std::string& error,
                const fs::path& papeleria) {
    try {
        DestinoPdf d(archivo, papeleria);
        for (const auto& doc : documentos) d.Imprimir(doc);
        d.Terminar();
        return true;
    } catch (const salida::ErrorImpresion& e) {
        error = e.what();
        return false;
    }
}

salida::ElegirDestino EnImpresora(DialogoImpresora dialogo, fs::path papeleria) {
    return [dialogo = std::move(dialogo), papeleria = std::move(papeleria)](
               const std::string& titulo) -> std::unique_ptr<salida::DestinoImpresion> {
        auto d = std::make_unique<DestinoImpresora>(papeleria);
        PrepararImpresora(d->impresora);
        if (!dialogo(d->impresora, titulo)) return nullptr;
        PrepararImpresora(d->impresora);
        return d;
    };
}

salida::ElegirDestino EnPdf(DialogoArchivo dialogo, fs::path papeleria) {
    return [dialogo = std::move(dialogo), papeleria = std::move(papeleria)](
               const std::string& titulo) -> std::unique_ptr<salida::DestinoImpresion> {
        const auto archivo = dialogo(titulo);
        if (!archivo) return nullptr;
        return std::make_unique<DestinoPdf>(*archivo, papeleria);
    };
}

salida::ElegirDestino EnArchivoPdf(fs::path archivo, fs::path papeleria) {
    return [archivo = std::move(archivo), papeleria = std::move(papeleria)](
               const std::string&) -> std::unique_ptr<salida::DestinoImpresion> {
        return std::make_unique<DestinoPdf>(archivo, papeleria);
    };
}

salida::ResultadoImpresion Impresoras(app::Interaccion& ui, const DialogoImpresora& dialogo, salida::FrmEstudio& estudio,
                                      app::FrmCotizador& w, const EstadoMotor& e,
                                      const cotizacion::MontosPorFrecuencia& montos, app::SistemaAgentes& agentes,
                                      const Fecha& hoy) {
    return salida::ImprimirPropuesta(ui, EnImpresora(dialogo), estudio, w, e, montos, hoy, &agentes);
}

salida::ResultadoImpresion GuardarPropuestaPdf(app::Interaccion& ui, const DialogoArchivo& dialogo,
                                               salida::FrmEstudio& estudio, app::FrmCotizador& w, const EstadoMotor& e,
                                               const cotizacion::MontosPorFrecuencia& montos,
                                               app::SistemaAgentes* agentes, const Fecha& hoy) {
    return salida::ImprimirPropuesta(ui, EnPdf(dialogo), estudio, w, e, montos, hoy, agentes);
}

salida::ResultadoImpresion ImprimirTarifas(app::Interaccion& ui, const DialogoImpresora& dialogo,
                                           const salida::FrmTarifa& hoja, const app::FrmCotizador& w,
                                           const EstadoMotor& e, const Fecha& hoy) {
    return salida::ImprimirTarifas(ui, EnImpresora(dialogo), hoja, w, e, hoy);
}

salida::ResultadoImpresion GuardarTarifasPdf(app::Interaccion& ui, const DialogoArchivo& dialogo,
                                             const salida::FrmTarifa& hoja, const app::FrmCotizador& w,
                                             const EstadoMotor& e, const Fecha& hoy) {
    return salida::ImprimirTarifas(ui, EnPdf(dialogo), hoja, w, e, hoy);
}

namespace {

// The command line says every failure in its own Spanish messages: Qt's notes on the way
// ("QPainter::begin(): Returned false") are not for its reader.
void CallarAvisosQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtFatalMsg) {
        std::fprintf(stderr, "Falla interna al dibujar el documento: %s\n", texto.toLocal8Bit().constData());
        std::abort();
    }
}

}  // namespace

SinPantalla::SinPantalla() {
    if (QGuiApplication::instance()) return;
    qInstallMessageHandler(CallarAvisosQt);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (a batch job, a container) Qt wants a private runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        const fs::path carpeta = fs::temp_directory_path(ec) / ("cotizador-" + std::to_string(::getuid()));
        if (!ec && (fs::create_directories(carpeta, ec), !ec)) {
            fs::permissions(carpeta, fs::perms::owner_all, ec);
            if (!ec) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(carpeta.string()));
        }
    }
    static int argc = 1;
    static char nombre[] = "cotizador";
    static char* argv[] = {nombre, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
}

SinPantalla::~SinPantalla() = default;

}  // namespace cv::render
