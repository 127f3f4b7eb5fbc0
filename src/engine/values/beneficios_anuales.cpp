// Rider premiums of a line by year, with their sums, terms and rates for the printed proposal.
// The rates come first (TasasBeneficiosLinea), then the yearly premiums (PrimaBeneficio): the
// sum solved from a target premium prices the riders with the same two steps.
#include <algorithm>

#include "core/numeros.h"
#include "engine/premium/calculo.h"
#include "engine/premium/comun.h"

namespace cv {

using namespace motor;

void Calculo::TasasBeneficiosLinea(bool conValores) {
    // Each of the eight slots of the line's record is cleared, then filled for a non-empty rider
    // that has a rate table. Riders get consecutive indexes b in the engine's arrays. A rider
    // without a table is dropped, and the next one reuses its b. With conValores, rider 6 also
    // adds its reserves and surrender values to the line's.
    const int linea = est.LineaActual;
    const LineaCotizacion& registro = ent.lineas[linea];
    est.NumBeneficios = 0;
    const bool educacional = NumeroProductoLinea(linea) == 6;
    // Product 16 looks up its rider tables under product "1". Every other product uses its own
    // number.
    const std::string producto = NumeroProductoLinea(linea) == 16 ? std::string("1") : est.ProductoLinea[linea];
    const int edadContratante = Entero(est.EdadContratante.ComoDouble(), "la edad del contratante");
    int a = 0;  // age of the cancellation test; a BITF of the educational plan keeps the previous rider's

    // Ages outside 0..99 throw before t.edad is indexed by age. The field text goes through
    // Numero, with its message built by a lambda.
    auto tasaEdad = [&](const FilaPorEdad& t, int edad) {
        if (edad < 0 || edad > 99)
            throw ErrorCalculo("La edad " + std::to_string(edad) + " está fuera de la tarifa " + t.clave + ".");
        return Simple(Numero(t.edad[static_cast<size_t>(edad)],
                             [&] { return "la edad " + std::to_string(edad) + " de la tarifa " + t.clave; }));
    };

    for (int slot = 1; slot <= 8; ++slot) {
        BeneficioLinea& r = beneficiosLinea[static_cast<size_t>(slot)];
        // Clearing the slot leaves tarifa false for empty and dropped slots, which
        // CalcularBeneficiosAnuales treats as having no rate.
        r = {};
        const std::string& idTexto = registro.Beneficio[slot];
        if (idTexto.empty()) continue;
        // b counts only non-empty slots: with slots 1 and 3 filled, they get b = 1 and b = 2.
        const int b = ++est.NumBeneficios;
        const int id = Entero(ValorNumerico(idTexto), [&] { return "el beneficio \"" + idTexto + "\""; });
        est.BeneficioId[b] = static_cast<int16_t>(id);
        // The participation is stored as a fraction: 50 becomes 0.5.
        est.PorcentajeBeneficio[b] = Simple(registro.ParticipacionBeneficio[slot] / 100.0);
        const BeneficioMotor* ben = cat->Beneficio(id);
        if (!ben)
            throw ErrorCalculo("El beneficio adicional " + idTexto + " de la línea " + std::to_string(linea) +
                               " no está en \"Beneficios Adicionales\".");
        auto campo = [&](const char* nombre) {
            return [&, nombre] { return "\"" + std::string(nombre) + "\" del beneficio " + idTexto; };
        };
        est.EdadMaximaBeneficio[b] = Entero(ben->EdadMaxima, campo("Edad Maxima"));
        est.EdadCancelacionBeneficio[b] =
            ((b == 1 || b == 2) && ProductoLineaEs(26)) ? int16_t{65} : Entero(ben->EdadCancelacion, campo("Edad de Cancelacion"));
        // The per-slot copy of the name picks the rate field that CalcularBeneficiosAnuales fills.
        est.NombreBeneficio[b][linea] = est.NombreBeneficioSlot[slot] = ben->Nombre.ComoTexto();
        const FilaPorEdad* tarifa = nullptr;
        const Valor* tabla = cat->TablaDeBeneficio(producto, idTexto, est.PlazoSeguroLinea[linea], est.PlazoPagoLinea[linea],
                                                   est.DotalLinea[linea], est.EsEdadAlcanzada);
        if (tabla) tarifa = cat->Tarifa(*tabla);
        if (!tarifa) {
            --est.NumBeneficios;  // no rate for this plan: the rider is dropped
            continue;
        }
        const double aplicaDescuentos =
            Numero(ben->AplicanDescuentosEdad, [&] { return "\"Aplican Descuentos en Edad\" del beneficio " + idTexto; });
        r.incrementos = Numero(ben->AplicanIncrementos, [&] { return "\"Aplican Incrementos\" del beneficio " + idTexto; }) == 1;
        if (id != 6) {
            // Riders with age discounts read the calculation age, and the rest read Edad. In the
            // educational plan, riders 1, 9 and 8 read the contract holder's age instead.
            if (aplicaDescuentos == 1) {
                if (educacional && (id == 1 || id == 9)) {
                    est.TarifaBeneficio = tasaEdad(*tarifa, edadContratante);
                } else {
                    est.TarifaBeneficio = tasaEdad(*tarifa, est.EdadCalculo);
                    // Whole life rated below 18 reads the age-18 rate where younger ages have none.
                    if (est.TarifaBeneficio == 0 && ProductoLineaEs(11) && est.EdadCalculo < 18)
                        est.TarifaBeneficio = Simple(Numero(tarifa->campo18, [&] { return "el campo \"18\" de la tarifa " + tarifa->clave; }));
                }
                a = est.EdadCalculo;
            } else if (educacional && id == 8) {
                est.TarifaBeneficio = tasaEdad(*tarifa, edadContratante);
            } else {
                est.TarifaBeneficio = tasaEdad(*tarifa, est.Edad);
                a = est.Edad;
            }
            // Rider 1 always tests cancellation against Edad, whichever age priced it.
            if (id == 1) a = est.Edad;
            // A rider whose maximum age is below Edad keeps its slot with a zero rate.
            if (est.EdadMaximaBeneficio[b] < est.Edad) est.TarifaBeneficio = 0;
        } else {
            // Life cover to age 60, priced as the line's plan; its reserves and surrender values
            // are added to the line's when the line is valued.
            ConPlazosHasta60([&] {
                CalcularPrima();
                est.TarifaBeneficio = Simple(est.PrimaTarifa);
                if (!conValores) return;
                // The line's arrays are copied before the three calculations overwrite them, so
                // that years 1..99 can add the line's values back.
                const auto rescate = est.RescateMil, reserva = est.ReservaRescate, nivelada = est.ReservaNivelada;
                CalcularReservaNivelada();
                CalcularReservaRescate();
                CalcularValoresRescate();
                for (int k = 1; k <= 99; ++k) {
                    est.RescateMil[k] += rescate[k];
                    est.ReservaRescate[k] += reserva[k];
                    est.ReservaNivelada[k] += nivelada[k];
                }
            });
        }
        r.tarifa = true;
        r.id = id;
        r.b = b;
        r.tasa = est.TarifaBeneficio;
        r.participacion = est.PorcentajeBeneficio[b];
        r.a = a;
        r.cancelacion = est.EdadCancelacionBeneficio[b];
    }
}

// The premium is zero once Edad + k passes the cancellation age. With Edad 40 and cancellation at
// 65, year 25 is charged and year 26 returns zero. Rider 1 is a percentage of the basic premium:
// year k's when it has increments, year 1's otherwise. Other riders are per mille of the year's
// sum (with increments) or of the line's sum.
Currency Calculo::PrimaBeneficio(const BeneficioLinea& r, int k, double sumaLinea, double sumaAno, double primaBasica1,
                                 double primaBasicaK) const {
    if (est.Edad + k > r.cancelacion) return Currency();
    const double tasa = r.tasa;
    const float s = r.participacion;
    double prima;
    if (r.id == 1) {
        prima = tasa * (r.incrementos ? primaBasicaK : primaBasica1) / 100;
    } else if (r.incrementos) {
        prima = tasa * sumaAno * s / 1000;
    } else {
        prima = tasa * sumaLinea * s / 1000;
        if (r.id == 7) {
            // Critical illness covers 25 % of the sum, at most a quarter of the cap (400 000
            // pesos, 40 000 dollars): the premium grows with the sum up to the cap and stays
            // there, in either currency and whatever the slot.
            const double tope = TopeEnfermedadesGraves(), limite = tope / 4;
            // With a cap of 400 000, the limit is 100 000. A sum of 500 000 gives 125 000 > 100
            // 000, so the rate applies to 400 000. A sum of 300 000 gives 75 000, so the rate
            // applies to 300 000.
            prima = 0.25 * sumaLinea > limite ? tasa * limite * s / 1000 * 4 : tasa * std::min(sumaLinea, tope) * s / 1000;
        }
        // Rider 8 without increments overrides the per-mille premium with a percentage of year k's
        // basic premium.
        if (r.id == 8) prima = tasa * primaBasicaK / 100;
    }
    return Moneda(prima, "la prima del beneficio");
}

void Calculo::CalcularBeneficiosAnuales() {
    const int linea = est.LineaActual;
    // Premiums are filled for the payment years, at most 99.
    const int m = std::min<int>(est.PlazoPago, 99);
    const LineaCotizacion& registro = ent.lineas[linea];
    bool ninguno = true;
    // ninguno stays true only if all eight slots are empty.
    for (int slot = 1; slot <= 8; ++slot) ninguno &= registro.Beneficio[slot].empty();
    if (ninguno) {
        // No rider: what the slots below leave, without their lookups. An age that only gives
        // its tariff row reads year 1.
        const int hasta = anualesFila ? 1 : 100;
        for (int k = 1; k <= hasta; ++k) est.PrimaBeneficiosAno[k] = 0;
        est.NumBeneficios = 0;
        // The contract holder's age is still converted, as TasasBeneficiosLinea does, so Entero
        // reports a bad age in this path too.
        Entero(est.EdadContratante.ComoDouble(), "la edad del contratante");
        for (int k = 1; k <= std::min(m, hasta); ++k) est.PrimaBeneficioAno[k] = Currency();
        // Every slot records the year-1 premium, which here is zero.
        for (int slot = 1; slot <= 8; ++slot) est.PrimaBeneficioSlot[slot] = est.PrimaBeneficioAno[1];
        return;
    }
    // The yearly totals are cleared for all 100 years before the riders add to them.
    for (int k = 1; k <= 100; ++k) est.PrimaBeneficiosAno[k] = 0;
    // With conValores true, rider 6's reserves and surrender values are added to the line's.
    TasasBeneficiosLinea(true);
    const double tope7 = TopeEnfermedadesGraves();

    bool enCero = false;  // the rider's yearly premiums are all zero already
    for (int slot = 1; slot <= 8; ++slot) {
        const BeneficioLinea& r = beneficiosLinea[static_cast<size_t>(slot)];
        if (!r.tarifa) {
            // A run of consecutive slots without rates clears the yearly premiums only once.
            if (!enCero)
                for (int k = 1; k <= m; ++k) est.PrimaBeneficioAno[k] = Currency();
            enCero = true;
        } else {
            enCero = false;
            const int b = r.b;
            const float s = r.participacion;
            const double sumaLinea = est.SumaAseguradaActual.ComoDouble();
            // Critical illness (rider 7) insures the line's sum capped at the limit, times the
            // participation.
            est.SumaBeneficio[b][linea] = r.id == 7 ? std::min(sumaLinea, tope7) * s : sumaLinea * s;
            est.IncrementoBeneficio[b][linea] = r.incrementos ? est.IncrementoActual : 0.0f;
            const int cancelacion = r.cancelacion;
            // A rider that cancels before the term ends gets a shorter term. With Edad 40, a term
            // of 30, a = 40 and cancellation at 65, 65 < 70 gives a term of 25. A cancellation age
            // already passed gives term 0 and sum 0.
            if (cancelacion < est.PlazoSeguro + r.a) {
                int plazo = cancelacion - est.Edad;
                if (plazo < 0) {
                    plazo = 0;
                    est.SumaBeneficio[b][linea] = 0;
                }
                est.PlazoSeguroBeneficio[b][linea] = static_cast<int16_t>(plazo);
            } else {
                est.PlazoSeguroBeneficio[b][linea] = est.PlazoSeguro;
            }
            // The payment term is shortened the same way, floored at zero.
            if (cancelacion < est.PlazoPago + r.a)
                est.PlazoPagoBeneficio[b][linea] = static_cast<int16_t>(std::max(cancelacion - est.Edad, 0));
            else
                est.PlazoPagoBeneficio[b][linea] = est.PlazoPago;

            for (int k = 1; k <= m; ++k)
                est.PrimaBeneficioAno[k] =
                    PrimaBeneficio(r, k, sumaLinea, est.SumaAseguradaAno[k], est.PrimaBasicaAno[1], est.PrimaBasicaAno[k]);
            // The premium shown for the slot is the year-1 premium.
            est.PrimaBeneficioMostrada[slot][linea] = est.PrimaBeneficioAno[1].ComoDouble();
        }
        // This is set for every slot, so slots without a rate record the zero left in year 1.
        est.PrimaBeneficioSlot[slot] = est.PrimaBeneficioAno[1];
        if (enCero) continue;  // nothing to add, no rate to record
        if (est.PlazoPago == 1) {
            // With a single payment, the year-1 premium is added to each of the first ten years.
            for (int k = 1; k <= 10; ++k) est.PrimaBeneficiosAno[k] += est.PrimaBeneficioAno[1].ComoDouble();
        } else {
            for (int k = 1; k <= m; ++k) est.PrimaBeneficiosAno[k] += est.PrimaBeneficioAno[k].ComoDouble();
        }
        const std::string& nombre = est.NombreBeneficioSlot[slot];
        // The slot's rider name chooses the line's rate field. A name not listed records no rate.
        float* destino = nombre == "B.I.T"      ? &est.TarifaBIT[linea]
                         : nombre == "B.P.A.I." ? &est.TarifaBPAI[linea]
                         : nombre == "M.A."     ? &est.TarifaMA[linea]
                         : nombre == "D.I."     ? &est.TarifaDI[linea]
                         : nombre == "T.I."     ? &est.TarifaTI[linea]
                         : nombre == "E.G.%25"  ? &est.TarifaEG[linea]
                         : nombre == "BITF"     ? &est.TarifaBITF[linea]
                         : nombre == "CAF"      ? &est.TarifaCAF[linea]
                                                : nullptr;
        if (destino) *destino = r.tasa;
    }
}

}  // namespace cv
