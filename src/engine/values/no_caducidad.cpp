// Quote-wide values after the lines: the accumulated fund, and the non-forfeiture options the
// surrender value buys: years of extended term and the reduced paid-up sum. Each line's values
// are worked out on its own basis (its surrender table, reserve rate, rating age and term); the
// policy's are what its lines give together.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/numeros.h"
#include "engine/premium/calculo.h"
#include "engine/premium/comun.h"

namespace cv {

using namespace motor;

void Calculo::AcumularFondo() {
    est.FondoAcumulado[0] = Currency();
    for (int k = 1; k <= est.MaxAnosIlustrar; ++k) {
        double fondo = est.FondoAcumulado[k - 1].ComoDouble() * (1 + static_cast<double>(est.TasaFondo)) + est.AportacionAno[k];
        if (k >= 3) fondo += est.DividendosAcumulados[k];  // dividends enter the fund from the third year
        est.FondoAcumulado[k] = Moneda(fondo, "el fondo acumulado");
    }
}

// The current line's basis and its paid-up sums, from its surrender values by year (those of
// its basic plan, as its yearly amounts leave them: a rider's values are not in them).
void Calculo::NoCaducidadLinea() {
    const int linea = est.LineaActual;
    NoCaducidad& nc = noCaducidad[static_cast<size_t>(linea)];
    nc.calculada = true;
    nc.x = est.EdadCalculo;
    // The years the values run: the line's cover, or to age 99 for whole life.
    int n = est.PlazoSeguro;
    if (est.VitalicioLinea[linea] == 1) n = 99 - est.Edad;
    nc.n = n > 99 ? 99 : n;
    nc.suma = est.SumaAseguradaActual.ComoDouble();
    const double i = est.TasaReservas;
    nc.k = i / est.FuerzaReservas;
    nc.devolucion = ProductoLineaEs(16);
    nc.u = PotenciasPositivas(1 + i);
    // Life table from age 12 on the surrender column: l(12) = 1 000 000, deaths d(a) = q(a) l(a).
    nc.l.fill(0);
    nc.d.fill(0);
    nc.l[12] = 1000000;
    for (int a = 13; a <= 99; ++a) nc.l[a] = nc.l[a - 1] - est.Q[2][a - 1] * nc.l[a - 1];
    for (int a = 13; a <= 99; ++a) nc.d[a] = est.Q[2][a] * nc.l[a];
    nc.muertes[0] = 0;
    for (int a = 0; a <= 99; ++a)
        nc.muertes[static_cast<size_t>(a + 1)] = nc.muertes[static_cast<size_t>(a)] + (nc.devolucion ? nc.d[a] : nc.d[a] / nc.u[a + 1]);

    auto& saldado = nc.saldado;
    saldado.fill(0);
    const int x = nc.x;
    n = nc.n;
    const double idelta = nc.k;
    const auto& v = Potencias(1 + i);
    const bool dotal = est.DotalLinea[linea] == 1 || est.VitalicioLinea[linea] == 1;
    if (!nc.devolucion) {
        for (int j = 3; j <= n; ++j) {
            const int a0 = x + j;
            if (a0 > 99 || a0 < 12 || nc.l[a0] == 0) continue;
            double seguro = 0;
            for (int k = 1; k <= n - j; ++k) {
                const int a = a0 + k - 1;
                if (a > 99) break;
                seguro += nc.l[a] / nc.l[a0] * est.Q[2][a] * v[k] * idelta;
            }
            if (!(seguro > 0)) continue;
            const double rescate = est.RescateLineaAno[j].ComoDouble();
            if (!dotal) {
                saldado[j] = rescate / seguro;
            } else {
                const double dotalPuro = nc.l[std::min(x + n, 100)] / (nc.u[n - j] * nc.l[a0]);
                saldado[j] = rescate / (seguro + dotalPuro);
            }
        }
    } else if (est.PlazoPagoLinea[linea] != 5) {
        for (int j = 3; j <= n; ++j)
            if (est.SeguroDuracion[j] > 0 && est.RescateLineaAno[j] > Currency())
                saldado[j] = est.RescateLineaAno[j].ComoDouble() / 100 / (est.SeguroDuracion[j] * 1000) * 100000;
        if (n >= 0) saldado[n] = 0;
    }
    // At the end of an endowment the paid-up sum is the line's whole sum.
    if (dotal && n >= 0) saldado[n] = nc.suma;
}

// Extended term: the policy's whole surrender value buys level cover of every line's sum, each
// line to the end of its own term, for as many whole years as it pays for.
void Calculo::CalcularProrrogado() {
    std::fill(est.AnosProrrogado.begin(), est.AnosProrrogado.end(), 0.0);
    double suma = 0;
    int anosMax = 0, lineas = 0;
    const NoCaducidad* una = nullptr;
    for (int l = 1; l <= est.NumLineas; ++l) {
        const NoCaducidad& nc = noCaducidad[static_cast<size_t>(l)];
        if (!nc.calculada) continue;
        ++lineas;
        una = &nc;
        suma += nc.suma;
        anosMax = std::max(anosMax, nc.n);
    }
    // Without a sum there is no term cover to buy.
    if (suma == 0) return;
    if (lineas > 1) return ProrrogadoDeVariasLineas(suma, anosMax);
    // One line: its surrender value per 1000 against the cost of each further year, added up.
    const NoCaducidad& nc = *una;
    const int n = nc.n;
    for (int j = 1; j <= n; ++j) {
        const int a = nc.x + j;
        // Below the life table's first age, or at its end, there is no cover to buy.
        if (a < 12 || a > 99 || nc.l[a] == 0) continue;
        const double valor = 1000 * est.ValorRescate[j].ComoDouble() / suma;
        double acumulado = 0;
        int anos = 0;
        while (j + anos < n && a + anos <= 99) {
            const double costo = nc.devolucion ? nc.d[a + anos] * 1000 / nc.l[a]
                                               : nc.k * 1000 * nc.d[a + anos] / (nc.u[anos + 1] * nc.l[a]);
            acumulado = costo + acumulado;
            if (valor >= acumulado)
                ++anos;
            else
                break;
        }
        est.AnosProrrogado[j] = anos;
    }
}

// The same for several lines, year by year: the cost of each line's first t years of cover from
// its running totals, and the most whole years the value pays for, found by halving (the cost
// only grows with t).
void Calculo::ProrrogadoDeVariasLineas(double suma, int anosMax) {
    struct Activa {
        const NoCaducidad* nc;
        int a, anos;
        double factor;
    };
    std::array<Activa, 11> activas{};
    for (int j = 1; j <= anosMax; ++j) {
        const double valor = 1000 * est.ValorRescate[j].ComoDouble() / suma;
        int n = 0, hasta = 0;
        for (int l = 1; l <= est.NumLineas; ++l) {
            const NoCaducidad& nc = noCaducidad[static_cast<size_t>(l)];
            const int a = nc.x + j;
            if (!nc.calculada || j >= nc.n || a < 12 || a > 99 || nc.l[a] == 0) continue;
            const int anos = std::min(nc.n - j, 100 - a);
            const double porMil = nc.devolucion ? 1000 / nc.l[a] : nc.k * 1000 * nc.u[a] / nc.l[a];
            activas[static_cast<size_t>(n++)] = {&nc, a, anos, nc.suma / suma * porMil};
            hasta = std::max(hasta, anos);
        }
        auto costo = [&](int t) {
            double c = 0;
            for (int i = 0; i < n; ++i) {
                const Activa& v = activas[static_cast<size_t>(i)];
                const auto& m = v.nc->muertes;
                c += v.factor * (m[static_cast<size_t>(v.a + std::min(t, v.anos))] - m[static_cast<size_t>(v.a)]);
            }
            return c;
        };
        int desde = 0;  // paid for
        while (desde < hasta) {
            const int medio = (desde + hasta + 1) / 2;
            if (valor >= costo(medio))
                desde = medio;
            else
                hasta = medio - 1;
        }
        est.AnosProrrogado[j] = desde;
    }
}

// Reduced paid-up: each line's surrender value buys a paid-up sum of that line; the policy's is
// their total.
void Calculo::CalcularSaldado() {
    std::fill(est.SeguroSaldado.begin(), est.SeguroSaldado.end(), 0.0);
    for (int l = 1; l <= est.NumLineas; ++l) {
        const NoCaducidad& nc = noCaducidad[static_cast<size_t>(l)];
        if (!nc.calculada) continue;
        for (int j = 0; j <= 99; ++j) est.SeguroSaldado[j] += nc.saldado[j];
    }
}

}  // namespace cv
