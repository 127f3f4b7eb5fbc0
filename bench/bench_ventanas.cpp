// The commands that open a window or write a file, as the desktop program runs them (Qt on the
// offscreen platform, painted once): "&Generar" to the illustration window, "&Generar" to the
// tariff sheet of 56 ages, "Guardar PDF" of the proposal and of the tariff sheet.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>

#include "app/cotizador.h"
#include "gui/interaccion_qt.h"
#include "gui/vista_cotizador.h"
#include "gui/vista_estudio.h"
#include "gui/vista_tarifa.h"
#include "render/render.h"

namespace {

namespace fs = std::filesystem;
using namespace cv;

// Messages counted, dialogs not shown: a benchmark has nobody to answer them.
class Silencio : public gui::InteraccionQt {
public:
    int mensajes = 0;
    void MostrarMensaje(const app::Mensaje&) override { ++mensajes; }
    void Ejecutar(QDialog&) override {}
};

// The main window over the sample catalogue with a one-line quote calculated: Temporal
// Veralta, 20 years, accidental death, 1,000,000 pesos, a prospect of 35.
struct Ventana {
    fs::path carpeta = fs::temp_directory_path() / "cv_bench_ventanas";
    Silencio ui;
    app::EstadoProceso proceso;
    std::unique_ptr<app::FrmCotizador> w;
    std::unique_ptr<gui::VistaCotizador> v;

    explicit Ventana(bool tarifa) {
        fs::create_directories(carpeta);
        fs::copy_file(CV_BASE_MUESTRA, carpeta / "031208.svi", fs::copy_options::overwrite_existing);
        w = std::make_unique<app::FrmCotizador>(ui, proceso, carpeta);
        w->PerfilUsuario = "Oficina";
        w->Form_Load(Fecha{2026, 12, 13});
        v = std::make_unique<gui::VistaCotizador>(*w, ui);
        v->resize(1024, 698);
        v->show();
        w->txtNombre.texto = "ANA LOPEZ";
        w->foco = "txtEdad";
        w->FijarEdad("35");
        w->comFuma.MostrarTexto("No");
        w->comMoneda.MostrarTexto("Pesos");
        w->comMoneda_Click();
        w->FijarSumaAsegurada("1000000");
        w->txtNumAge.texto = "7";
        w->FijarTextoProducto("Temporal Veralta");
        w->dbcProducto_Click();
        w->FijarPago("20");
        w->dbcPago_LostFocus();
        w->txtParticipacion_LostFocus();
        w->chkma.marcada = true;
        w->chkma_Click();
        if (tarifa) {
            v->Flujo().butTarifas_Click();
            w->txtEdadInicial.texto = "15";
            w->txtEdadFinal.texto = "70";
        }
        v->Corrida()->butCalcular_Click();
        v->enlace.Refrescar();
        QApplication::processEvents();
    }
    ~Ventana() {
        v.reset();
        w.reset();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
};

// "&Generar": the quote checked and calculated, the receipts of every frequency, and the
// illustration window built, shown and painted.
void BM_GenerarEstudio(benchmark::State& st) {
    Ventana q(false);
    auto& c = *q.v->Corrida();
    c.MostrarEstudio = [&](Calculo& motor) {
        gui::VistaEstudio e(*q.w, motor, c, q.ui, nullptr, q.v.get());
        e.show();
        QApplication::processEvents();
        e.repaint();
    };
    for (auto _ : st) c.butGenerar_Click();
    if (q.ui.mensajes) st.SkipWithError("the window said something");
}
BENCHMARK(BM_GenerarEstudio)->Unit(benchmark::kMillisecond)->MinTime(2);

// "&Generar" in tariff mode: 56 ages calculated, the tariff sheet built, shown and painted.
void BM_GenerarHojaTarifa(benchmark::State& st) {
    Ventana q(true);
    auto& c = *q.v->Corrida();
    c.MostrarHojaTarifa = [&](const Calculo& motor, const ResultadoCalculo& r) {
        gui::VistaTarifa t(*q.w, motor, r, q.ui, q.v.get(), QSize(1024, 698));
        t.show();
        QApplication::processEvents();
        t.repaint();
    };
    for (auto _ : st) c.butGenerar_Click();
    if (q.ui.mensajes) st.SkipWithError("the window said something");
}
BENCHMARK(BM_GenerarHojaTarifa)->Unit(benchmark::kMillisecond)->MinTime(2);

// "Guardar PDF" of the illustration: the proposal built and written (pages 1 and 2).
void BM_GuardarPdfPropuesta(benchmark::State& st) {
    Ventana q(false);
    auto& c = *q.v->Corrida();
    c.butGenerar_Click();
    salida::FrmEstudio estudio;
    estudio.Form_Load(c.Motor().Estado(), *q.w);
    estudio.chkImpresionDescripcion.marcada = true;
    const fs::path pdf = q.carpeta / "propuesta.pdf";
    for (auto _ : st) {
        const auto r = render::GuardarPropuestaPdf(q.ui, [&](const std::string&) { return std::optional<fs::path>(pdf); },
                                                   estudio, *q.w, c.Motor().Estado(), c.montos, nullptr,
                                                   Fecha{2026, 12, 13});
        if (r != salida::ResultadoImpresion::Completa) st.SkipWithError("the proposal was not saved");
    }
    st.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}
BENCHMARK(BM_GuardarPdfPropuesta)->Unit(benchmark::kMillisecond)->MinTime(2);

// "Guardar PDF" of the tariff sheet of 56 ages.
void BM_GuardarPdfTarifa(benchmark::State& st) {
    Ventana q(true);
    auto& c = *q.v->Corrida();
    salida::FrmTarifa hoja;
    c.MostrarHojaTarifa = [&](const Calculo& motor, const ResultadoCalculo& r) { hoja.Form_Load(motor.Estado(), *q.w, r.filasTarifa); };
    c.butGenerar_Click();
    const fs::path pdf = q.carpeta / "tarifas.pdf";
    for (auto _ : st) {
        const auto r = render::GuardarTarifasPdf(q.ui, [&](const std::string&) { return std::optional<fs::path>(pdf); }, hoja,
                                                 *q.w, c.Motor().Estado(), Fecha{2026, 12, 13});
        if (r != salida::ResultadoImpresion::Completa) st.SkipWithError("the tariff sheet was not saved");
    }
    st.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}
BENCHMARK(BM_GuardarPdfTarifa)->Unit(benchmark::kMillisecond)->MinTime(2);

// The first time in a fresh process, as a person meets each command after logging in: what
// Qt and the program load once (fonts, the chart module, the stationery) is in these times.
// Milliseconds of each command, on one line.
int EnFrio() {
    QElapsedTimer t;
    auto medir = [&](const char* nombre, const std::function<void()>& orden) {
        t.start();
        orden();
        std::printf("%s %.1f ms\n", nombre, t.nsecsElapsed() / 1e6);
    };
    {
        Ventana q(false);
        auto& c = *q.v->Corrida();
        c.MostrarEstudio = [&](Calculo& motor) {
            gui::VistaEstudio e(*q.w, motor, c, q.ui, nullptr, q.v.get());
            e.show();
            QApplication::processEvents();
            e.repaint();
        };
        medir("generar_estudio", [&] { c.butGenerar_Click(); });
        // What of it is the calculation: the same command without the window.
        c.MostrarEstudio = [](Calculo&) {};
        medir("  del cual, calculo", [&] { c.butGenerar_Click(); });
        salida::FrmEstudio estudio;
        estudio.Form_Load(c.Motor().Estado(), *q.w);
        estudio.chkImpresionDescripcion.marcada = true;
        const fs::path pdf = q.carpeta / "propuesta.pdf";
        medir("guardar_pdf_propuesta", [&] {
            render::GuardarPropuestaPdf(q.ui, [&](const std::string&) { return std::optional<fs::path>(pdf); }, estudio, *q.w,
                                        c.Motor().Estado(), c.montos, nullptr, Fecha{2026, 12, 13});
        });
    }
    {
        Ventana q(true);
        auto& c = *q.v->Corrida();
        salida::FrmTarifa hoja;
        c.MostrarHojaTarifa = [&](const Calculo& motor, const ResultadoCalculo& r) {
            gui::VistaTarifa t(*q.w, motor, r, q.ui, q.v.get(), QSize(1024, 698));
            t.show();
            QApplication::processEvents();
            t.repaint();
            hoja.Form_Load(motor.Estado(), *q.w, r.filasTarifa);
        };
        medir("generar_hoja_tarifa", [&] { c.butGenerar_Click(); });
        const fs::path pdf = q.carpeta / "tarifas.pdf";
        medir("guardar_pdf_tarifa", [&] {
            render::GuardarTarifasPdf(q.ui, [&](const std::string&) { return std::optional<fs::path>(pdf); }, hoja, *q.w,
                                      c.Motor().Estado(), Fecha{2026, 12, 13});
        });
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QFont fuente("Liberation Sans");
    fuente.setPointSizeF(9);
    QApplication::setFont(fuente);
    if (argc > 1 && std::string(argv[1]) == "--en-frio") return EnFrio();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
