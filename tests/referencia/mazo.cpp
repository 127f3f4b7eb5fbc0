/*
 * Builds a fixed deck of reference quotes and turns each calculation into an ordered list of typed
 * values that can be written, read back and compared. Compact Linea and Cotizacion descriptions go
 * through Armar, which fills LineaCotizacion and Caso with plan flags and window fields derived
 * from the product code and terms. Tarifa switches a case to the rate-sheet mode. Resultados runs
 * the engine and flattens its state through Lista. Escribir and Leer store those values as
 * tab-separated lines, and PrimeraDiferencia matches two lists position by position, so the order
 * in which Resultados appends values is part of the format.
 */
#include "mazo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace cv::referencia {

namespace {

// By default a line has a 100 share, no increment and no riders.
struct Linea {
    const char* producto;
    int seguro, pago;
    float participacion = 100;
    float incremento = 0;
    std::vector<const char*> beneficios = {};
};

// Codes 6, 15, 25 and 26 are endowment and 11 and 12 are whole life. Attained age is marked for a
// term of 60 or more on any other product: "1" at 65 gives 1, while "11" at 99 gives 0. std::stoi
// throws on a product text with no leading number.
LineaCotizacion Armar(const Linea& d, bool primera) {
    LineaCotizacion l;
    l.Producto = d.producto;
    l.PlazoSeguro = static_cast<int16_t>(d.seguro);
    l.PlazoPago = static_cast<int16_t>(d.pago);
    l.Participacion = d.participacion;
    l.Incremento = d.incremento;
    const int c = std::stoi(d.producto);
    const uint8_t dotal = (c == 6 || c == 15 || c == 25 || c == 26) ? 1 : 0;
    const uint8_t vitalicio = (c == 11 || c == 12) ? 1 : 0;
    const uint8_t alcanzada = (!vitalicio && d.seguro >= 60) ? 1 : 0;
    (primera ? l.Dotal : l.Dotal2) = dotal;
    (primera ? l.Ordinario : l.Ordinario2) = vitalicio;
    (primera ? l.EdadAlcanzada : l.EdadAlcanzada2) = alcanzada;
    // The first-line set is what a stored line always carries.
    l.Dotal = dotal;
    l.Ordinario = vitalicio;
    l.EdadAlcanzada = alcanzada;
    // ++slot comes before use, so riders fill slots from 1 and slot 0 stays unused. For example,
    // {"1", "3"} gives Beneficio[1] = "1" and Beneficio[2] = "3", each with share 100, and a count
    // of 2.
    int slot = 0;
    for (const char* b : d.beneficios) {
        l.Beneficio[++slot] = b;
        l.ParticipacionBeneficio[slot] = 100;
    }
    l.CantidadBeneficios = static_cast<int16_t>(slot);
    return l;
}

// Defaults are a sum of 1,000,000.00, no target premium, annual payment, male and non-smoker.
struct Cotizacion {
    const char* nombre;
    const char* edad;
    const char* moneda;
    std::vector<Linea> lineas;
    const char* suma = "1,000,000.00";
    const char* prima = "";
    const char* forma = "Anual";
    const char* sexo = "Masculino";
    const char* fuma = "No";
};

// q.lineas must hold at least one line, since the window fields are read from the last one.
// Interest is 5.5 for Pesos and 4 for anything else. The holder's age is parsed with stod, which
// throws on text with no number.
Caso Armar(const Cotizacion& q) {
    Caso c;
    c.nombre = q.nombre;
    EntradaCalculo& in = c.entrada;
    in.txtEdad = q.edad;
    in.comMoneda = q.moneda;
    in.txtSumaAseguradaGlobal = q.suma;
    in.txtPrimaTotal = q.prima;
    in.comFormaPago = q.forma;
    in.comSexo = q.sexo;
    in.comFuma = q.fuma;
    in.txtTasaInteres = std::string(q.moneda) == "Pesos" ? "5.5" : "4";
    in.EdadContratante = Currency::DesdeDouble(std::stod(q.edad));
    for (size_t i = 0; i < q.lineas.size(); ++i) in.lineas.push_back(Armar(q.lineas[i], i == 0));
    // The window shows the last line entered.
    const Linea& ultima = q.lineas.back();
    const int codigo = std::stoi(ultima.producto);
    in.txtProducto = ultima.producto;
    in.dbcPago = std::to_string(ultima.pago);
    in.dbcPlazo = std::to_string(ultima.seguro);
    in.chkEdad = in.lineas.back().EdadAlcanzada == 1;
    // Same code groups as the line flags. "15" at 60 gives "Dotal con Edad Alcanzada", "1" at 20
    // gives "Temporal" and "11" gives "Vitalicio".
    in.comPlan = (codigo == 11 || codigo == 12) ? "Vitalicio"
                 : (codigo == 6 || codigo == 15 || codigo == 25 || codigo == 26)
                     ? (in.chkEdad ? "Dotal con Edad Alcanzada" : "Dotal")
                     : (in.chkEdad ? "Edad Alcanzada" : "Temporal");
    return c;
}

// With optDetalle false, Resultados takes the rate-sheet branch. hoja goes to chkcalc, and the age
// range goes to the two age fields.
void Tarifa(Caso& c, const char* inicial, const char* final, bool hoja) {
    c.entrada.optDetalle = false;
    c.entrada.txtEdadInicial = inicial;
    c.entrada.txtEdadFinal = final;
    c.entrada.chkcalc = hoja;
}

}  // namespace

// agregar returns a reference into m that a later emplace_back may invalidate. Each adjustment is
// therefore made inside its own braces, or through Tarifa, before the next case is added.
std::vector<Caso> Mazo() {
    std::vector<Caso> m;
    auto agregar = [&](const Cotizacion& q) -> Caso& { return m.emplace_back(Armar(q)); };

    agregar({"temporal_20", "35", "Pesos", {{"1", 20, 20, 100, 0, {"1", "3"}}}});
    agregar({"temporal_creciente_mensual", "40", "Pesos", {{"1", 20, 20, 100, 5, {"1", "2", "4"}}}, "500,000.00", "",
             "Mensual", "Femenino", "Si"});
    agregar({"temporal_edad_alcanzada_65", "40", "Pesos", {{"1", 65, 65, 100, 0, {"5"}}}});
    agregar({"temporal_dolares_ea60_trimestral", "45", "Dólares", {{"2", 60, 60, 100, 0, {"4"}}}, "200,000.00", "",
             "Trimestral"});
    agregar({"temporal_dolares_5", "30", "Dólares", {{"2", 5, 5}}, "100,000.00"});
    agregar({"empresarial_56_semestral", "56", "Pesos", {{"3", 15, 15, 100, 0, {"3"}}}, "2,500,000.00", "", "Semestral"});
    {
        Caso& c = agregar({"educacional_adulto", "35", "Pesos", {{"6", 17, 17, 100, 0, {"1", "2", "3"}}}, "300,000.00"});
        c.entrada.comPlan = "Dotal";
    }
    {
        // The holder's age is set to 40 while the insured age stays 10.
        Caso& c = agregar({"educacional_menor", "10", "Pesos", {{"6", 12, 12, 100, 0, {"8", "9"}}}, "250,000.00"});
        c.entrada.EdadContratante = Currency::DesdeEntero(40);
        c.entrada.EdadPadreTutor = 40;
    }
    agregar({"temporal_1_ano_creciente", "30", "Pesos", {{"7", 1, 1, 100, 20, {"3"}}}});
    agregar({"temporal_anual_renovable", "45", "Pesos", {{"8", 1, 1, 100, 0, {"4"}}}});
    agregar({"temporal_anual_dolares", "50", "Dólares", {{"9", 1, 1}}, "150,000.00"});
    agregar({"temporal_1_ano_dolares", "28", "Dólares", {{"10", 1, 1, 100, 0, {"5"}}}, "80,000.00"});
    {
        Caso& c = agregar({"vida_entera_creciente_aportaciones", "35", "Pesos", {{"11", 99, 99, 100, 10, {"1", "3", "7"}}}});
        c.entrada.AportNumPagos = 12;
        c.entrada.AportMonto = 5000;
    }
    agregar({"vida_entera_20_pagos_joven", "17", "Pesos", {{"11", 99, 20, 100, 0, {"1", "2"}}}, "750,000.00", "", "Anual",
             "Femenino", "No"});
    {
        Caso& c = agregar({"vida_entera_dolares_fondo", "52", "Dólares", {{"12", 99, 99, 100, 0, {"1", "3"}}}, "250,000.00"});
        c.entrada.AportNumPagos = 10;
        c.entrada.AportFondoFinal = 100000;
        c.entrada.comTipoIncremento = "Geometrico";
    }
    agregar({"dotal_20_creciente", "30", "Pesos", {{"15", 20, 20, 100, 10, {"1", "3", "7"}}}});
    agregar({"dotal_edad_alcanzada_60", "45", "Pesos", {{"15", 60, 60, 100, 0, {"2"}}}, "400,000.00", "", "Mensual"});
    agregar({"devolucion_10", "40", "Pesos", {{"16", 10, 10, 100, 0, {"1", "3"}}}});
    agregar({"devolucion_5", "33", "Pesos", {{"16", 5, 5}}});
    agregar({"dotal_dolares_25", "33", "Dólares", {{"25", 25, 25, 100, 0, {"7"}}}, "120,000.00", "", "Mensual"});
    agregar({"retiro_dolares_65", "40", "Dólares", {{"26", 65, 65, 100, 0, {"1", "2"}}}, "90,000.00"});
    agregar({"prima_objetivo_dos_lineas", "38", "Pesos", {{"1", 20, 20, 60, 0, {"3"}}, {"15", 20, 20, 40}}, "", "30,000.00",
             "Mensual"});
    {
        Caso& c = agregar({"tres_lineas_aportacion_creciente",
                           "42",
                           "Pesos",
                           {{"11", 99, 20, 50, 0, {"1", "3"}}, {"1", 15, 15, 30, 0, {"2"}}, {"15", 25, 25, 20, 5}},
                           "3,000,000.00",
                           "",
                           "Trimestral"});
        c.entrada.AportNumPagos = 8;
        c.entrada.AportMonto = 20000;
        c.entrada.AportTasaIncrementoPct = 5;
    }
    {
        Caso& c = agregar({"vida_a_60_extraprimas", "44", "Pesos", {{"15", 20, 20, 100, 0, {"6", "3"}}}});
        c.entrada.txtExtraprimaOcupacional = "2";
        c.entrada.txtExtraPrimaMedica = "150";
        c.entrada.chkRiesgoSelecto = true;
    }
    // Tarifa takes the reference at once, before m grows again.
    Tarifa(agregar({"tarifa_temporal_20", "35", "Pesos", {{"1", 20, 20}}}), "15", "70", false);
    Tarifa(agregar({"tarifa_hoja_devolucion_10", "35", "Pesos", {{"16", 10, 10}}}), "20", "60", true);
    Tarifa(agregar({"tarifa_prima_objetivo_dolares", "30", "Dólares", {{"2", 20, 20}}, "", "2,500.00"}), "25", "45", false);
    return m;
}

namespace {

// Values are appended in call order and tagged M for Currency text, D for double, E for integer
// and T for text. The tag decides how PrimeraDiferencia compares them.
class Lista {
public:
    void M(const std::string& k, Currency c) { v.push_back({k, 'M', c.Texto()}); }
    void D(const std::string& k, double d) {
        char b[40];
        // "%.17g" prints enough digits for a double to read back to the same value, and 40 bytes
        // hold its longest form.
        std::snprintf(b, sizeof b, "%.17g", d);
        v.push_back({k, 'D', b});
    }
    void E(const std::string& k, long long n) { v.push_back({k, 'E', std::to_string(n)}); }
    void T(const std::string& k, const std::string& t) { v.push_back({k, 'T', t}); }
    std::vector<Valor> v;
};

std::string Indice(const char* nombre, int i) { return std::string(nombre) + "[" + std::to_string(i) + "]"; }
std::string Indice(const char* nombre, int i, int j) {
    return std::string(nombre) + "[" + std::to_string(i) + "," + std::to_string(j) + "]";
}

}  // namespace

// Only ErrorCalculo is caught, and it becomes a single "Error" value. An optional message comes
// first. In rate-sheet mode the output is the sheet flag, eight columns per row and the sum.
// Otherwise it is fixed scalars, then per line from 1 to NumLineas, then per year from 1 to
// MaxAnosIlustrar, all 1-based.
std::vector<Valor> Resultados(Calculo& calculo, const Caso& caso) {
    Lista r;
    ResultadoCalculo res;
    try {
        res = calculo.CalcularCotizacion(caso.entrada);
    } catch (const ErrorCalculo& e) {
        r.T("Error", e.what());
        return r.v;
    }
    const EstadoMotor& e = calculo.Estado();
    if (res.mensaje) r.T("Mensaje", res.mensaje->texto);
    if (!caso.entrada.optDetalle) {
        r.E("HojaTarifa", res.hojaTarifa);
        for (const auto& f : res.filasTarifa) {
            const auto columnas = ColumnasTarifa(f);
            // Keys look like "Tarifa[35,2]": the row's age, then the column from 0 to 7.
            for (int c = 0; c < 8; ++c) r.T(Indice("Tarifa", f.Edad, c), columnas[c]);
        }
        r.M("SumaAseguradaGlobal", e.SumaAseguradaGlobal);
        return r.v;
    }
    r.E("Edad", e.Edad);
    r.E("EdadCalculo", e.EdadCalculo);
    r.E("MaxAnosIlustrar", e.MaxAnosIlustrar);
    r.M("SumaAseguradaGlobal", e.SumaAseguradaGlobal);
    r.M("PrimaTotal", e.PrimaTotal);
    r.T("NombrePlan", e.NombrePlan);
    r.T("Moneda", e.Moneda);
    r.D("PrimaNeta", e.PrimaNeta);
    r.D("PrimaTarifa", e.PrimaTarifa);
    r.D("PrimaTarifa2", e.PrimaTarifa2);
    r.D("PrimaSegundaTarifa", e.PrimaSegundaTarifa);  // the retirement premium of page 3
    r.D("VPComisiones", e.VPComisiones);
    r.D("PrimerRecibo", e.PrimerRecibo);
    r.D("ReciboSubsecuente", e.ReciboSubsecuente);
    r.D("ReciboNeto", e.ReciboNeto);
    r.D("DerechoPoliza", e.DerechoPoliza);
    r.D("PrimaAnual", e.PrimaAnual);
    r.D("PrimaAnualRecargada", e.PrimaAnualRecargada);
    r.M("PrimeraAportacion", e.PrimeraAportacion);
    r.M("PrimaAnualizadaInicial", e.PrimaAnualizadaInicial);
    for (int l = 1; l <= e.NumLineas; ++l) {
        r.T(Indice("TipoPlanLinea", l), e.TipoPlanLinea[l]);
        r.E(Indice("PlazoSeguroMostrado", l), e.PlazoSeguroMostrado[l]);
        r.E(Indice("PlazoPagoMostrado", l), e.PlazoPagoMostrado[l]);
        r.D(Indice("SumaAseguradaMostrada", l), e.SumaAseguradaMostrada[l]);
        r.D(Indice("PrimaLineaPrimerAno", l), e.PrimaLineaPrimerAno[l]);
        r.D(Indice("PrimaLineaMostrada", l), e.PrimaLineaMostrada[l]);
        r.M(Indice("GastosExpedicionLinea", l), e.GastosExpedicionLinea[l]);
        r.M(Indice("PrimaAcumuladaLineas", l), e.PrimaAcumuladaLineas[l]);
        r.M(Indice("PrimaAcumuladaSinGastos", l), e.PrimaAcumuladaSinGastos[l]);
        r.M(Indice("PrimaBeneficiosLinea", l), e.PrimaBeneficiosLinea[l]);
        // This array is indexed slot first and line second, so the key is written the same way.
        for (int s = 1; s <= 8; ++s) r.D(Indice("PrimaBeneficioMostrada", s, l), e.PrimaBeneficioMostrada[s][l]);
        for (int b = 1; b <= 8; ++b) {
            r.T(Indice("NombreBeneficio", b, l), e.NombreBeneficio[b][l]);
            r.D(Indice("SumaBeneficio", b, l), e.SumaBeneficio[b][l]);
            r.E(Indice("PlazoSeguroBeneficio", b, l), e.PlazoSeguroBeneficio[b][l]);
            r.E(Indice("PlazoPagoBeneficio", b, l), e.PlazoPagoBeneficio[b][l]);
        }
    }
    for (int k = 1; k <= e.MaxAnosIlustrar; ++k) {
        r.D(Indice("ProteccionTotal", k), e.ProteccionTotal[k]);
        r.M(Indice("ValorRescate", k), e.ValorRescate[k]);
        r.D(Indice("PrimaAnualizada", k), e.PrimaAnualizada[k]);
        r.D(Indice("PrimaBasicaAno", k), e.PrimaBasicaAno[k]);
        r.D(Indice("DividendosAcumulados", k), e.DividendosAcumulados[k]);
        r.M(Indice("FondoAcumulado", k), e.FondoAcumulado[k]);
        r.D(Indice("AportacionMostrada", k), e.AportacionMostrada[k]);
        r.D(Indice("SeguroSaldado", k), e.SeguroSaldado[k]);
        r.D(Indice("AnosProrrogado", k), e.AnosProrrogado[k]);
    }
    return r.v;
}

std::string Escribir(const std::vector<Valor>& valores) {
    std::string s;
    // Leer takes everything after the second tab as the text, so a text that holds tabs still
    // reads back whole.
    for (const auto& v : valores) s += v.clave + "\t" + v.tipo + "\t" + v.texto + "\n";
    return s;
}

std::vector<Valor> Leer(const std::string& texto) {
    std::vector<Valor> r;
    std::istringstream in(texto);
    std::string linea;
    // A line with fewer than two tabs is skipped. "Edad\tE\t35" gives key "Edad", type 'E' and
    // text "35".
    while (std::getline(in, linea)) {
        auto a = linea.find('\t');
        auto b = a == std::string::npos ? a : linea.find('\t', a + 1);
        if (b == std::string::npos) continue;
        r.push_back({linea.substr(0, a), linea[a + 1], linea.substr(b + 1)});
    }
    return r;
}

// An empty result means the lists match. The first difference in key or type stops the comparison,
// since later positions no longer line up.
std::string PrimeraDiferencia(const std::vector<Valor>& esperado, const std::vector<Valor>& calculado) {
    const size_t n = std::min(esperado.size(), calculado.size());
    for (size_t i = 0; i < n; ++i) {
        const Valor& a = esperado[i];
        const Valor& b = calculado[i];
        if (a.clave != b.clave || a.tipo != b.tipo) return "se esperaba " + a.clave + " y se obtuvo " + b.clave;
        if (a.tipo == 'D') {
            const double x = std::stod(a.texto), y = std::stod(b.texto);
            const double escala = std::max({std::fabs(x), std::fabs(y), 1e-300});
            // Both limits must be exceeded. 1000 against 1000.0000005 differs by 5e-7, under 1e-9
            // × 1000, so they match. 0 against 1e-13 passes on the absolute limit, and the 1e-300
            // floor keeps the scale from being zero.
            if (std::fabs(x - y) > 1e-9 * escala && std::fabs(x - y) > 1e-12)
                return a.clave + ": se esperaba " + a.texto + " y se obtuvo " + b.texto;
        } else if (a.texto != b.texto) {
            return a.clave + ": se esperaba \"" + a.texto + "\" y se obtuvo \"" + b.texto + "\"";
        }
    }
    // Reached only when the shared part matched. Extra or missing values are reported by count.
    if (esperado.size() != calculado.size())
        return "se esperaban " + std::to_string(esperado.size()) + " valores y se obtuvieron " + std::to_string(calculado.size());
    return "";
}

}  // namespace cv::referencia
