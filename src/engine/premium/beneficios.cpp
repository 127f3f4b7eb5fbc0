// Rider rates of a line and the global sum assured solved from a target premium.
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "core/formato.h"
#include "core/numeros.h"
#include "engine/premium/calculo.h"
#include "engine/premium/comun.h"

namespace cv {

using namespace motor;

void Calculo::OrdenarLineas() {
    for (int k = 1; k <= est.NumLineas; ++k) {
        if (est.SumaAseguradaLinea[k] == Currency()) {
            est.OrdenLineas[k] = static_cast<int16_t>(k);
        } else {
            for (int j = k; j >= 2; --j) est.OrdenLineas[j] = est.OrdenLineas[j - 1];
            est.OrdenLineas[1] = static_cast<int16_t>(k);
        }
    }
}

void Calculo::TarifaBeneficiosLinea() {
    const int k = est.LineaActual;
    est.TarifaBeneficios = 0;
    est.PorcentajeBIT = 0;
    TasasBeneficiosLinea(false);
    const LineaCotizacion& linea = ent.lineas[k];
    for (int slot = 1; slot <= 8; ++slot) {
        const BeneficioLinea& r = beneficiosLinea[static_cast<size_t>(slot)];
        if (!r.tarifa) continue;
        if (r.id == 1)
            est.PorcentajeBIT = r.tasa;
        else
            est.TarifaBeneficios += r.tasa * (linea.ParticipacionBeneficio[slot] / 100.0);
    }
}

// The first-year premium the normal pass charges at global sum `suma`, with the same steps:
// each line's sum (its own, or its share), the product groups' sums and their volume discounts,
// the basic premium of year 1 and its riders'.
double Calculo::PrimaDeLaSuma(Currency suma, std::array<uint32_t, 22>* firma) {
    const int n = est.NumLineas;
    std::array<double, 11> sumaLinea{}, sumaGrupo{};
    std::array<bool, 11> grupoVisto{};
    for (int k = 1; k <= n; ++k) {
        const ModeloLinea& m = modelo[static_cast<size_t>(k)];
        const Currency s = m.fija ? m.sumaFija : Moneda(suma.ComoDouble() * m.participacion, "la suma asegurada de la línea");
        sumaLinea[static_cast<size_t>(k)] = s.ComoDouble();
        const auto g = static_cast<size_t>(est.GrupoLinea[k]);
        if (grupoVisto[g])
            sumaGrupo[g] += s.ComoDouble();
        else
            sumaGrupo[g] = s.ComoDouble();
        grupoVisto[g] = true;
    }
    double total = 0;
    for (int k = 1; k <= n; ++k) {
        const ModeloLinea& m = modelo[static_cast<size_t>(k)];
        const double s = sumaLinea[static_cast<size_t>(k)];
        const double grupo = sumaGrupo[static_cast<size_t>(est.GrupoLinea[k])];
        float d = DescuentoDeTramos(*m.tramos, grupo);
        if (m.producto != 0) d = DescuentoFijo(m.producto, grupo, d);
        const double ano1 = s * (1.0 + Simple(0 * static_cast<double>(m.incremento)));
        double basica = 0;
        if (m.temporalAnual)
            basica = PrimaTemporalAnual(m.tasaAnual, d, ano1, m.gastos);
        else if (m.conPrima)
            basica = PrimaBasicaLinea(m.primera, Simple(m.tarifa - d), ano1, m.gastos);
        double beneficios = 0;
        bool tope = false;
        if (m.conPrima)
            for (int slot = 1; slot <= 8; ++slot) {
                const BeneficioLinea& r = m.beneficios[static_cast<size_t>(slot)];
                if (!r.tarifa) continue;
                beneficios += PrimaBeneficio(r, 1, s, ano1, basica, basica).ComoDouble();
                if (r.id == 7 && s >= TopeEnfermedadesGraves()) tope = true;
            }
        total += basica + beneficios;
        if (firma) {
            (*firma)[static_cast<size_t>(2 * k)] = std::bit_cast<uint32_t>(d);
            (*firma)[static_cast<size_t>(2 * k + 1)] = tope;
        }
    }
    return total;
}

void Calculo::ResolverSumaDesdePrima() {
    est.ModoSumaDesdePrima = 1;
    est.TarifaTotal = 0;
    OrdenarLineas();
    const int n = est.NumLineas;
    bool participa = false;
    // What each line's premium is made of but its sum, from its own steps in the order of the
    // lines, as the normal pass will take them (the issue expense falls on the same lines).
    for (int k = 1; k <= n; ++k) {
        est.LineaActual = static_cast<int16_t>(k);
        LeerParametrosProducto();
        if (k == 1) {
            if (est.ModoCalculo == "D" || (est.ModoCalculo == "R" && est.Edad == est.EdadInicial))
                est.PrimaObjetivo = est.PrimaTotal.ComoDouble() / (1 + static_cast<double>(est.RecargoFraccionado));
            est.PrimaTotal = Moneda(est.PrimaObjetivo, "la prima objetivo");
        }
        CalcularPrimaLinea();
        GastosExpedicionUnicos();
        ModeloLinea& m = modelo[static_cast<size_t>(k)];
        m = {};
        m.fija = est.SumaAseguradaLinea[k] > Currency();
        m.sumaFija = est.SumaAseguradaLinea[k];
        m.participacion = participacion[static_cast<size_t>(k)];
        m.incremento = est.IncrementoActual;
        const std::vector<Valor>* registro = cat->Volumen(est.TablaDescuentoVolumen);
        if (!registro)
            throw ErrorCalculo("No existe el descuento por volumen \"" + std::to_string(est.TablaDescuentoVolumen) +
                               "\" en el catálogo.");
        m.tramos = &TramosDe(*registro);
        if (est.DotalLinea[k] == 1 && est.EdadAlcanzadaLinea[k] == 0 && est.VitalicioLinea[k] == 0) m.producto = ProductoEntero(k);
        m.tarifa = est.PrimaTarifa;
        m.temporalAnual = est.TemporalAnual == 1;
        m.primera = k == 1;
        m.conPrima = m.temporalAnual || est.PlazoPago >= 1;
        // The first line's premium carries its issue expense, and so does a yearly renewable
        // term's when it is the first line of its product.
        m.gastos = (k == 1 || m.temporalAnual) ? est.GastosExpedicion : Currency();
        if (m.temporalAnual && filaMortalidadActual && est.EdadCalculo >= 0 && est.EdadCalculo <= 99)
            m.tasaAnual = Numero(filaMortalidadActual->edad[static_cast<size_t>(est.EdadCalculo)], "la tasa del plan temporal anual");
        if (!lineaSinBeneficios[static_cast<size_t>(k)]) {
            TasasBeneficiosLinea(false);
            m.beneficios = beneficiosLinea;
        }
        participa |= !m.fija;
    }
    if (!participa)
        throw ErrorCalculo("No se puede obtener la suma asegurada desde la prima: ninguna línea toma participación "
                           "de la suma asegurada global.");

    const double objetivo = est.PrimaObjetivo;
    const double recargo = 1 + static_cast<double>(est.RecargoFraccionado);
    // What the lines with their own sum and the issue expenses cost without any global sum.
    const double minimo = PrimaDeLaSuma(Currency());
    if (!(objetivo > minimo + 0.005))
        throw ErrorCalculo("La prima global debe ser mayor que " + Formatear(minimo * recargo, kFTabla) +
                           ", lo que cuestan las líneas de suma asegurada fija y los gastos de expedición.");

    // Global sums at which a group of products crosses a discount tier or a fixed discount, or
    // a line reaches the cap of its critical-illness rider: between two of them the premium
    // grows in proportion to the sum.
    std::vector<double> cortes;
    for (int g = 1; g <= est.NumGruposProducto; ++g) {
        double share = 0, fija = 0;
        const Tramos* t = nullptr;
        for (int k = 1; k <= n; ++k) {
            if (est.GrupoLinea[k] != g) continue;
            const ModeloLinea& m = modelo[static_cast<size_t>(k)];
            t = m.tramos;
            if (m.fija)
                fija += m.sumaFija.ComoDouble();
            else
                share += m.participacion;
        }
        if (!(share > 0) || !t) continue;
        std::vector<double> limites = {50000, 99999, 100000, 500000, 999999, 1000000};
        for (int i = 0; i < t->n; ++i) limites.push_back(t->limite[static_cast<size_t>(i)].ComoDouble());
        for (double l : limites) cortes.push_back((l - fija) / share);
    }
    for (int k = 1; k <= n; ++k) {
        const ModeloLinea& m = modelo[static_cast<size_t>(k)];
        if (m.fija || !(m.participacion > 0)) continue;
        for (int slot = 1; slot <= 8; ++slot)
            if (m.beneficios[static_cast<size_t>(slot)].tarifa && m.beneficios[static_cast<size_t>(slot)].id == 7)
                cortes.push_back(TopeEnfermedadesGraves() / m.participacion);
    }
    std::erase_if(cortes, [](double c) { return !(c > 1 && c < 1e13); });
    cortes.push_back(0);
    std::sort(cortes.begin(), cortes.end());
    cortes.erase(std::unique(cortes.begin(), cortes.end(), [](double a, double b) { return b - a < 0.01; }), cortes.end());

    auto sumaDe = [](double s) { return Moneda(s, "la suma asegurada"); };
    struct Punto {
        Currency suma;
        double prima;
    };
    Punto mejor{Currency(), minimo};
    auto considerar = [&](Currency s, double p) {
        if (std::fabs(p - objetivo) < std::fabs(mejor.prima - objetivo)) mejor = {s, p};
    };
    // From the highest regime down, the first whose solved sum stays in it: the largest sum the
    // target buys.
    bool resuelta = false;
    for (size_t r = cortes.size(); r-- > 0 && !resuelta;) {
        const double lo = cortes[r];
        const bool ultimo = r + 1 == cortes.size();
        const double hi = ultimo ? std::max(2 * lo, 1e6) + 1e6 : cortes[r + 1];
        const Currency s1 = sumaDe(lo + (hi - lo) / 4), s2 = sumaDe(lo + 3 * (hi - lo) / 4);
        if (!(s1 < s2)) continue;
        std::array<uint32_t, 22> f1{}, f2{}, f{};
        const double p1 = PrimaDeLaSuma(s1, &f1), p2 = PrimaDeLaSuma(s2, &f2);
        considerar(s1, p1);
        considerar(s2, p2);
        const double pendiente = (p2 - p1) / (s2.ComoDouble() - s1.ComoDouble());
        if (!(pendiente > 0) || f1 != f2) continue;
        // The premium is linear in the sum here; a few corrections take up the roundings.
        double s = s1.ComoDouble() + (objetivo - p1) / pendiente;
        Currency c;
        double p = 0;
        for (int vuelta = 0; vuelta < 4; ++vuelta) {
            if (!(s > 0 && s < 1e14)) break;
            c = sumaDe(s);
            p = PrimaDeLaSuma(c, &f);
            considerar(c, p);
            if (std::fabs(p - objetivo) < 1e-6) break;
            s = c.ComoDouble() + (objetivo - p) / pendiente;
        }
        if (f == f1 && c.ComoDouble() > lo && (ultimo || c.ComoDouble() <= hi) && std::fabs(p - objetivo) < 0.005) {
            mejor = {c, p};
            // A rounder sum in the same regime that charges the target as closely: to the cent,
            // then to the unit.
            for (int decimales : {2, 0}) {
                const Currency redonda = sumaDe(RedondearDecimales(c.ComoDouble(), decimales));
                std::array<uint32_t, 22> fr{};
                const double pr = PrimaDeLaSuma(redonda, &fr);
                if (fr == f1 && std::fabs(pr - objetivo) <= std::fabs(mejor.prima - objetivo) + 1e-9) mejor = {redonda, pr};
            }
            est.TarifaTotal = pendiente * 1000;
            resuelta = true;
        }
    }
    if (!resuelta) {
        // The target falls where the premium jumps (a discount that falls as the sum grows): no
        // sum charges it. The quote is refused with the nearest premium, on either side of a jump.
        for (double corte : cortes)
            for (double d : {-0.0001, 0.0, 0.0001}) {
                if (!(corte + d > 0)) continue;
                const Currency c = sumaDe(corte + d);
                considerar(c, PrimaDeLaSuma(c));
            }
        throw ErrorCalculo("Ninguna suma asegurada da la prima global: la más cercana es de " +
                           Formatear(mejor.prima * recargo, kFTabla) + ", con una suma asegurada de " +
                           Formatear(mejor.suma.ComoDouble(), kFTabla) + ".");
    }
    est.SumaAseguradaGlobal = mejor.suma;
}

}  // namespace cv
