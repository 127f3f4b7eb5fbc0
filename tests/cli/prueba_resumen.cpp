// The premium summary and the results grid add up, to the cent, over many quotes driven through
// the main window: Prima neta + Pago Fraccionado + Derecho de Poliza = Prima Total; the first
// receipt of a year paid at once is its total; each frequency's first receipt is its
// subsequent one plus the fee; a line after the first shows no issue expense where none is
// charged.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "cli/conductor.h"
#include "core/formato.h"
#include "data/catalogo.h"

namespace cv {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.Texto(); }
}  // namespace cv

namespace prueba_cli {
namespace {

using namespace cv::cli;
using cv::Currency;

Currency Importe(const std::string& t) {
    const auto c = cv::LeerImporteMoneda(t);
    EXPECT_TRUE(c.has_value()) << "'" << t << "'";
    return c.value_or(Currency());
}

TEST(Resumen, LasPartesSumanElTotal) {
    auto catalogo = std::make_shared<const cv::datos::CatalogoProductos>(cv::datos::VincularCatalogo(CV_BASE_MUESTRA));
    Conductor c(catalogo, cv::Fecha{2026, 12, 11}, std::filesystem::temp_directory_path());
    const cv::datos::Tabla& t = *catalogo->tablaProductos;
    std::vector<std::pair<std::string, std::string>> productos;  // code, currency
    for (size_t i = 0; i < t.NumFilas(); ++i)
        productos.emplace_back(t.Fila(i)[*t.Posicion("Id")].ComoTexto(), t.Fila(i)[*t.Posicion("Moneda")].ComoTexto());
    std::mt19937 azar(20261213);
    auto uno = [&](auto& v) -> auto& { return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(azar)]; };
    const std::vector<std::string> formas = {"Anual", "Semestral", "Trimestral", "Mensual"};
    const std::vector<std::string> sumas = {"250,000", "1,000,000", "1,234,567.89", "7,500,000", "48,000,000", "999,999,999"};
    int cotizadas = 0;
    for (int n = 0; n < 400; ++n) {
        const auto [producto, moneda] = uno(productos);
        if (producto == "6" || producto == "26") continue;  // their terms come from ages: quoted elsewhere
        const std::string edad = std::to_string(std::uniform_int_distribution<int>(18, 50)(azar));
        const OfertaProducto oferta = c.Oferta(producto, edad);
        if (oferta.plazos.empty()) continue;
        Peticion p;
        p.nombre = "prueba";
        p.edad = edad;
        p.fuma = azar() % 2 ? "si" : "no";
        p.moneda = moneda;
        p.formaPago = uno(formas);
        p.numeroAgente = "7";
        p.sumaAsegurada = uno(sumas);
        const int lineas = std::uniform_int_distribution<int>(1, 3)(azar);
        for (int k = 0; k < lineas; ++k) {
            PeticionLinea l;
            l.producto = producto;
            l.pago = uno(oferta.plazos).pago;
            if (lineas > 1) l.participacion = k == 0 ? std::to_string(100 - 30 * (lineas - 1)) : "30";
            for (const auto& b : oferta.beneficios)
                if (azar() % 3 == 0 && b != "DI" && b != "TI") l.beneficios.push_back(b);
            p.lineas.push_back(l);
        }
        try {
            c.Cotizar(p, false);
        } catch (const Rechazo&) {
            continue;  // an age limit of a term or a rider: the window said so
        }
        ++cotizadas;
        const auto& w = c.Ventana();
        std::string quien = p.formaPago.value() + " " + producto + " " + p.sumaAsegurada.value();
        SCOPED_TRACE(quien);
        const Currency neta = Importe(w.txtprimaneta.texto), fraccionado = Importe(w.txtPagoFraccionado.texto),
                       derecho = Importe(w.txtderechopoliza.texto), total = Importe(w.txtTotal.texto),
                       primero = Importe(w.txt1erRecibo.texto), siguientes = Importe(w.txtSubsecuentes.texto);
        EXPECT_EQ(neta + fraccionado + derecho, total);
        EXPECT_EQ(siguientes + derecho, primero);
        if (p.formaPago == "Anual") {
            EXPECT_EQ(primero, total);
        }
        // The proposal's receipts of the frequency chosen are the window's.
        const auto& mm = c.Corrida().montos;
        const std::map<std::string, std::pair<Currency, Currency>> porForma = {
            {"Anual", {mm.PagoAnual, mm.PagoAnualNeto}},
            {"Semestral", {mm.PagoSemestral, mm.PagoSemestralNeto}},
            {"Trimestral", {mm.PagoTrimestral, mm.PagoTrimestralNeto}},
            {"Mensual", {mm.PagoMensual, mm.PagoMensualNeto}}};
        EXPECT_EQ(porForma.at(*p.formaPago).second, siguientes);
        EXPECT_GE(fraccionado, Currency());
        const auto& m = c.Corrida().montos;
        for (auto [con, sin] : {std::pair{m.PagoAnual, m.PagoAnualNeto}, {m.PagoSemestral, m.PagoSemestralNeto},
                                {m.PagoTrimestral, m.PagoTrimestralNeto}, {m.PagoMensual, m.PagoMensualNeto}})
            EXPECT_EQ(sin + derecho, con);
        const auto& g = w.dbgProductosCotizacion;
        // The SubTotal column adds up to the net premium shown: each row is rounded to the cent
        // so that the rows, not only their exact values, make the total.
        Currency columna;
        for (int f = 1; f < g.filas; ++f)
            if (!g.Celda(f, 4).empty()) columna += Importe(g.Celda(f, 4));
        EXPECT_EQ(columna, neta) << "columna SubTotal";
        for (int f = 1; f < g.filas; ++f)
            if (g.Celda(f, 0).rfind("Básica ", 0) == 0 && !g.Celda(f, 2).empty()) {
                EXPECT_EQ(Importe(g.Celda(f, 2)) + Importe(g.Celda(f, 3)), Importe(g.Celda(f, 4))) << "fila " << f;
            }
    }
    EXPECT_GT(cotizadas, 200);
}

}  // namespace
}  // namespace prueba_cli
