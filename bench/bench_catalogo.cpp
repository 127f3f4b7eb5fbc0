// The catalogue check of the sample database ("catalogo --validar"): the whole walk of the
// quotes the window can build, priced through the window, with the checks of the tables.
// Target: under 5 s on the development machine. And the content hash of the fingerprint.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "cli/validar.h"
#include "data/catalogo.h"
#include "data/huella.h"

namespace {

void BM_ValidarMuestra(benchmark::State& st) {
    auto catalogo = std::make_shared<const cv::datos::CatalogoProductos>(cv::datos::LeerCatalogo(CV_BASE_MUESTRA));
    long cotizaciones = 0;
    for (auto _ : st) {
        const cv::cli::ResultadoValidacion r = cv::cli::ValidarCatalogo(catalogo, cv::Fecha{2026, 12, 11}, std::filesystem::temp_directory_path());
        cotizaciones = r.recorrido.cotizaciones;
        benchmark::DoNotOptimize(r.problemas.size());
    }
    st.counters["cotizaciones"] = static_cast<double>(cotizaciones);
    st.SetItemsProcessed(st.iterations() * cotizaciones);
}
BENCHMARK(BM_ValidarMuestra)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Reading the database with its content hash, as every start-up and "&Base de Datos" does.
void BM_LeerConHuella(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(cv::datos::VincularCatalogo(CV_BASE_MUESTRA).huella);
}
BENCHMARK(BM_LeerConHuella)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
