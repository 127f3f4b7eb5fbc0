#pragma once
// The calculation engine: one entry, CalcularCotizacion, over a snapshot of the quote; the
// steps are procedures over the engine state, named and ordered as the engine defines them.
// Steps are public so that each one can be exercised on a prepared state; callers use
// CalcularCotizacion.
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <deque>
#include <functional>
#include <vector>

#include "engine/catalogo_motor.h"
#include "engine/errores.h"
#include "engine/state/entrada.h"
#include "engine/state/estado.h"

namespace cv {

// One row of a tariff: the values behind the eight grid columns.
struct FilaTarifa {
    int16_t Edad = 0;
    float PrimerRecibo = 0, ReciboSubsecuente = 0;
    double ProteccionTotal1 = 0;
    std::array<double, 4> rescate{};  // years 5, 10, 15, 20 (after the return-of-premium amendments)
};

// The eight columns of a tariff row as the grid and the tariff sheet show them.
std::array<std::string, 8> ColumnasTarifa(const FilaTarifa& fila);

struct MensajeMotor {
    std::string texto, titulo;  // information box
};

struct ResultadoCalculo {
    std::vector<FilaTarifa> filasTarifa;  // tariff modes: one row per age, in order
    bool hojaTarifa = false;              // tariff rows belong on the tariff sheet, shown even when empty
    std::optional<MensajeMotor> mensaje;  // age-range refusal of the main-window tariff path
};

// Header and column widths (twips) of the main window's tariff grid.
inline const std::array<const char*, 8> kEncabezadosTarifa = {"Edad",  "Prima SFP", "Recibos Subsecuentes",
                                                              "Suma Asegurada", "Año 5", "Año 10", "Año 15", "Año 20"};
inline constexpr std::array<int, 8> kAnchosTarifa = {750, 1500, 1650, 1500, 1500, 1500, 1500, 1500};
// The policy years whose surrender values a tariff row shows.
inline constexpr std::array<int, 4> kAnosFila = {5, 10, 15, 20};

class Calculo {
public:
    explicit Calculo(std::shared_ptr<const CatalogoMotor> catalogo);

    // Runs a whole calculation. Every call starts from a clear state, so equal inputs give equal
    // results whatever ran before. Throws ErrorCalculo for an input the engine cannot support;
    // the state is then left clear.
    ResultadoCalculo CalcularCotizacion(const EntradaCalculo& entrada);

    // Called once a line has its yearly values, with the state as that line leaves it: the
    // line's own columns (rating age, rates, sums and values by year) are overwritten by the
    // next line, so whoever needs them per line copies them here.
    std::function<void(const EstadoMotor&)> AlCalcularLinea;

    const EstadoMotor& Estado() const { return est; }
    EstadoMotor& Estado() { return est; }
    const EntradaCalculo& Entrada() const { return ent; }
    EntradaCalculo& Entrada() { return ent; }

    // ---- driver ----
    void CopiarEntradas();
    void CopiarLineas();
    ResultadoCalculo EjecutarCalculo();
    void CalcularLineas();
    void LimpiarResultados();
    void EtiquetarPlanes();
    FilaTarifa FilaDeTarifa();

    // ---- technical parameters ----
    void LeerOpcionesGerenciales();
    void LeerParametrosProducto();
    void GastosExpedicionUnicos();
    void AgruparProductos();
    void CalcularDescuentoVolumen();

    // ---- rating age, terms, mortality, premium ----
    void CalcularPrimaLinea();
    void CalcularEdadCalculo();
    void PrepararLinea();
    void CargarTablasMortalidad();
    void CalcularVPComisiones();
    void CalcularPrima();

    // ---- riders and the sum from a target premium ----
    void OrdenarLineas();
    // The rates of the line's riders as its yearly premiums take them: the rate of rider 1 (a
    // percentage of the basic premium) and the others' per 1000 times their shares.
    void TarifaBeneficiosLinea();
    // The global sum whose first-year premium, as the lines are then charged, is the target.
    void ResolverSumaDesdePrima();

    // ---- value functions (per 1000, except the annuity, per unit) ----
    double AnualidadCreciente(int x, int n, float i, float g, int h, int col);
    double PrimaNetaNivelada(int x, int n, int m, int e, float i, float g, int b, int c, int col);
    double PrimaNetaDiscreta(int x, int n, int m, int e, float i, float g, int b, int c, int col);
    double PrimaUnicaCreciente(int x, int n, float i, float g, int16_t s, int col);

    // ---- values engine ----
    void CalcularValoresGarantizados();
    void CalcularAnualidadesPorDuracion();
    void CalcularReservaNivelada();
    void CalcularReservaRescate();
    void CalcularValoresRescate();
    void CalcularDividendos();
    void CalcularValoresAnuales();
    void ProyectarSumaAsegurada();
    void CalcularAportacionPorFondo();
    void ProyectarAportaciones();
    void CalcularPrimaBasicaAnual();
    void CalcularBeneficiosAnuales();
    void CalcularPrimaAnualizada();
    void CalcularRecibos();
    // A year's basic premium of a line: the first line carries the issue expense and is rounded
    // to currency, the others are neither; a yearly renewable term at the year's table rate.
    double PrimaBasicaLinea(bool primera, float tarifaConDescuento, double suma, Currency gastos);
    double PrimaTemporalAnual(double tasa, double descuento, double suma, Currency gastos);
    void AcumularFondo();
    // Extended-term years and reduced paid-up sums: each line's on its own basis once its values
    // are known (NoCaducidadLinea, individual quotes), then what the policy gives (the two steps
    // after the lines).
    void NoCaducidadLinea();
    void CalcularProrrogado();
    void CalcularSaldado();

    // v^k = (1 + tasa)^(-k) for k = 0..100, computed once per rate by exponentiation.
    const std::array<double, 101>& Potencias(double uno_mas_tasa);
    // (1 + tasa)^k for k = 0..100, the same way.
    const std::array<double, 101>& PotenciasPositivas(double uno_mas_tasa);

private:
    double PrimaNetaNiveladaDevolucion(int x, int n, int m, float i, float g, int b, int c);
    // Rider 6: the line's plan with cover and payments ending at age 60. Runs `calcular` with the
    // terms capped (when any year is left) and restores the line's terms and premiums; the rate
    // is 0 when no year is left before 60.
    template <typename F>
    void ConPlazosHasta60(F&& calcular);
    void SumarNivelada(int x, int n, int m, float i, float g, int b, int c, int col);
    void ReservaDevolucionPrimas();
    // Survivors l(1..x+n) of the return-of-premium plan from mortality row `fila` (position a holds
    // age a − 1) with l(1) = `raiz`; each q, under the medical factor and capped at 1, goes into
    // Q(`columna`, age).
    std::array<double, 102> VidaDevolucion(int fila, double raiz, int columna, int x, int n);
    // Reserve recursions over years 2..n' of `r`: level, growing (growth to year H) and annual.
    void RecursionNivelada(Arreglo<double, 101>& r, double prima);
    void RecursionCreciente(Arreglo<double, 101>& r, double prima, int h);
    void RecursionAnual(Arreglo<double, 101>& r, double prima);
    // The reserve where the table ends (a year of certain death), and years desde..n' set to it.
    double ReservaFinal(double crecimiento) const;
    void TerminarTabla(Arreglo<double, 101>& r, int desde, double valor) const;
    void LimpiarEstado();
    double Costo(int k) const;  // c(k) = (i/δ) q(k) 1000 on the surrender table
    // Within an age that only gives its tariff row (see EjecutarCalculo).
    bool ReservasPrescindibles();
    bool AnualesAbreviables();
    void ProyectarSumaAseguradaFila();
    void RevisarPlazo(int x, int n) const {
        if (x < 0 || n < 0 || n > 99 || x + n > 100) [[unlikely]]
            PlazoFueraDeTabla(x, n);
    }
    [[noreturn]] static void PlazoFueraDeTabla(int x, int n);
    bool tarifaEnCurso = false;  // inside the age loop of a tariff
    static std::string MensajeDeError();
    // Return-of-premium lines of this age of a tariff, by row year: the surrender values they
    // add to the year and the premiums they return there instead.
    struct DevolucionFila {
        std::array<bool, 4> devuelve{};
        std::array<Currency, 4> rescate{};
        std::array<double, 4> primas{};
    } devolucionFila;
    void DevolucionEnFila();
    // The last guard: no premium, receipt or value a window, document or output shows is
    // negative, not a number or infinite. The line's own figures, the quote's, a tariff row.
    void RevisarLinea();
    void RevisarCotizacion();
    void RevisarFila(const FilaTarifa& f);
    void ProrrogadoDeVariasLineas(double suma, int anosMax);

    // The riders of the line being computed, by slot (1..8): found with a rate or not, and what
    // their yearly premiums take.
    struct BeneficioLinea {
        bool tarifa = false;
        int id = 0, b = 0;  // rider number; its place among the riders found
        float tasa = 0, participacion = 0;
        bool incrementos = false;
        int a = 0;            // the age of the term test
        int cancelacion = 0;  // no premium after this age
    };
    std::array<BeneficioLinea, 9> beneficiosLinea{};
    // The rates of the current line's riders; with `conValores` the life cover to 60 also adds
    // its reserves and surrender values to the line's.
    void TasasBeneficiosLinea(bool conValores);
    Currency PrimaBeneficio(const BeneficioLinea& r, int k, double sumaLinea, double sumaAno, double primaBasica1,
                            double primaBasicaK) const;
    double TopeEnfermedadesGraves() const { return est.Moneda == "Dólares" ? 160000.0 : 1600000.0; }
    // The message of an abandoned run (the tariff's age first) with the state cleared.
    std::string Abandonar(std::string mensaje);
    // The product rules of a line read the line's own product code (as a number), never the
    // product shown in the window.
    bool ProductoLineaEs(int codigo) {
        const int k = est.LineaActual;
        return k >= 1 && k <= 10 && NumeroProductoLinea(k) == codigo;
    }
    double NumeroProductoLinea(int k) {  // the number of line k's product code
        if (productoLeido[k]) [[likely]]
            return numeroProductoLinea[k];
        return LeerNumeroProductoLinea(k);
    }
    double LeerNumeroProductoLinea(int k);
    int ProductoEntero(int k) {         // that number when it is a whole one, else 0
        const double n = NumeroProductoLinea(k);
        return n == std::floor(n) && std::fabs(n) < 1e6 ? static_cast<int>(n) : 0;
    }
    // Line k's sum assured: its own fixed sum, or its share of the global sum.
    Currency SumaLinea(int k);
    const FilaPorEdad* FilaMortalidad(const std::string& clave);

    std::shared_ptr<const CatalogoMotor> cat;
    EntradaCalculo ent;
    EstadoMotor est;
    const FilaPorEdad* filaMortalidadActual = nullptr;  // the mortality row positioned last

    // The fee and the first contribution are counted once in the quote's first-year premium.
    double derechoIncluido = 0;
    bool aportacionIncluida = false;

    // Lookups that give the same answer every time they are asked, kept between lines and runs
    // (the catalogue never changes under a Calculo).
    struct Comisiones {
        std::vector<float> porAno;  // years 1..n filled by the schedule's tiers
    };
    struct Parametros {
        std::string tablaPrima, tablaRescate, tablaComisiones;
        float tasaTecnica, tasaReservas, recargoFijo, recargoPrimaNeta, fuerzaTecnica, fuerzaReservas;
        Currency gastos;
        int16_t metodoPrima, metodoRescate, anosCrecimiento, descuentoVolumen, aplicaDescuentos, descuentoDividendos;
        std::vector<std::pair<int, const Comisiones*>> esquemas;  // the schedules found, by payment term
    };
    std::unordered_map<const ProductoMotor*, Parametros> parametros;
    void CargarComisiones(Parametros& q);
    int lineaLeida = 0;                           // the line LeerParametrosProducto read last in this run
    Parametros* parametrosLeidos = nullptr;  // and its parameters
    std::unordered_map<std::string, Comisiones> comisiones;  // by schedule key and term
    std::vector<const Valor*> opciones;                       // the options in reading order
    std::array<std::string, 11> textoProductoLinea;
    std::array<double, 11> numeroProductoLinea{};
    // Within CalcularCotizacion the texts above are read once; a step called on its own
    // compares them every time, as its caller may have changed the snapshot.
    bool enCorrida = false;
    std::array<bool, 11> productoLeido{};
    std::array<const ProductoMotor*, 11> productoCatalogo{};  // each line's product, found once a run
    bool lineasLimpias = false;  // display values of every line cleared once in this run
    // This age of a tariff only gives its row: the steps leave out what no row reads and what
    // provably cannot stop the calculation, and keep every value a later step reads.
    bool abreviada = false;
    bool fondoEnCorrida = false;  // contributions or dividends in this run: the fund and its years run in full
    bool anualesFila = false;     // the line's yearly amounts are cut to the row's (AnualesAbreviables)
    bool anosCompletos = false;   // a line of this age added to every year of the surrender values
    struct Tramos {
        int n = 0;  // tiers read, the closing one included
        std::array<Currency, 12> limite{};
        std::array<float, 12> a{}, b{};
    };
    std::unordered_map<const std::vector<Valor>*, Tramos> tramos;
    const Tramos& TramosDe(const std::vector<Valor>& registro);
    // The record's tiers into the state (the discount's arrays); and those tiers.
    const Tramos& LeerTramosVolumen(const std::vector<Valor>& registro);
    static float DescuentoDeTramos(const Tramos& t, double suma);
    // The fixed discounts of the endowment plans of products 1, 2, 3 and 6 over the tier's.
    static float DescuentoFijo(int producto, double suma, float tramo);

    // What a line's first-year premium is made of, for the sum solved from a target premium:
    // everything but its sum, worked out once by the line's own steps.
    struct ModeloLinea {
        bool fija = false;  // its own sum assured, not a share of the global sum
        Currency sumaFija;
        double participacion = 0;
        float incremento = 0;
        const Tramos* tramos = nullptr;
        int producto = 0;          // the product number when its endowment plan has fixed discounts
        double tarifa = 0;         // gross rate per 1000
        bool temporalAnual = false;
        double tasaAnual = 0;      // a yearly renewable term: the table rate of its first year
        bool primera = false;
        bool conPrima = false;     // a premium year at all
        Currency gastos;           // the issue expense its first-year premium carries
        std::array<BeneficioLinea, 9> beneficios{};
    };
    std::array<ModeloLinea, 11> modelo{};
    // The first-year premium of the quote at global sum `suma`, as the lines would be charged;
    // `firma`, when given, receives what sets the regime (each line's discount and cap).
    double PrimaDeLaSuma(Currency suma, std::array<uint32_t, 22>* firma = nullptr);
    std::string claveFila[2];
    const FilaPorEdad* fila[2] = {nullptr, nullptr};
    struct Columna {
        const FilaPorEdad* fila;
        float factor;
        std::array<double, 100> q, p;
        std::array<int16_t, 101> dudosas;  // ages below a whose q is not in [0, 0.99] (age 0 among them)
    };
    std::array<int16_t, 101> dudosasRescate{};
    // Per line of the run: no rider at all; a rider that may be the life cover to 60.
    std::array<bool, 11> lineaSinBeneficios{}, lineaConVidaA60{};
    // Each line's share of the global sum from the percentage stored with it, in double: 60 %
    // of 2 000 000 is 1 200 000, not the 1 200 000.05 a single-precision 0.6 gives.
    std::array<double, 11> participacion{};
    // The non-forfeiture basis of each line of an individual quote, and its paid-up sums.
    struct NoCaducidad {
        bool calculada = false;
        int x = 0, n = 0;      // rating age; years the values run
        double suma = 0;       // the line's sum assured
        double k = 0;          // i/δ at the reserve rate
        bool devolucion = false;
        std::array<double, 101> l{}, d{}, u{};  // life table from age 12 on the surrender column; (1 + i)^t
        // Deaths by age discounted to age 0 (not discounted for the return-of-premium plan) and
        // their running totals: the cost of any run of years of cover in two lookups.
        std::array<double, 102> muertes{};
        std::array<double, 100> saldado{};
    };
    std::array<NoCaducidad, 11> noCaducidad;
    const std::vector<Valor>* tramosLeidos = nullptr;  // the volume tiers in the state, in this run
    const Tramos* tramosActuales = nullptr;            // and their record's tiers
    int anosDividendo = 0;                             // years of dividends the last line wrote in this run
    std::deque<Columna> columnas;  // q and p of a row under a medical extra premium factor
    // The row and factor whose columns Q(t) and P(t) hold, as far as this run knows.
    struct Cargada {
        const FilaPorEdad* fila = nullptr;
        float factor = 0;
    };
    std::array<Cargada, 3> cargada{};
    std::array<uint32_t, 3> versionP{};  // counts the loads of P(t) in a run

    // The last series of a kind, keyed by its arguments, the growth factor it started from and
    // the version of the mortality column it read; with its sums and the growth factor it left.
    struct Serie {
        bool valida = false;
        int x = 0, n = 0, m = 0, b = 0, c = 0, col = 0;
        uint32_t i = 0, g = 0, f0 = 0;  // bit patterns
        uint32_t version = 0;
        float f = 0;
        double s1 = 0, s2 = 0, s3 = 0;
        bool Es(int x, int n, int m, float i, float g, int b, int c, int col, float f0, uint32_t version) const;
        void Guardar(int x, int n, int m, float i, float g, int b, int c, int col, float f0, uint32_t version, float f);
    };
    void ReponerSerie(const Serie& s, const double* p, const std::array<double, 101>& v);
    struct Recursion {
        bool valida = false;
        int x = 0, n = 0, m = 0, h = 0;
        uint32_t version = 0, i = 0, fuerza = 0, g = 0, f0 = 0;  // bit patterns but the version
        uint64_t prima = 0, r1 = 0;
        float f = 0;
        std::array<double, 101> r;  // years 2..n
    } memoRecursion;  // the last growing reserve recursion of the run
    Serie memoAnualidad, memoNivelada;

    struct Potencia {
        double base;
        std::array<double, 101> v, u;
        float delta;  // the force of interest ln(base) in single precision
    };
    const Potencia& BuscarPotencia(double base);
    std::deque<Potencia> potencias;  // references stay valid as rates are added
};

template <typename F>
void Calculo::ConPlazosHasta60(F&& calcular) {
    const int16_t seguro = est.PlazoSeguro, pago = est.PlazoPago;
    const double neta = est.PrimaNeta, tarifa = est.PrimaTarifa, tarifa2 = est.PrimaTarifa2, comisiones = est.VPComisiones;
    if (est.PlazoSeguro + est.Edad > 60) est.PlazoSeguro = static_cast<int16_t>(60 - est.Edad);
    if (est.PlazoPago + est.Edad > 60) est.PlazoPago = static_cast<int16_t>(60 - est.Edad);
    if (est.PlazoSeguro > 0 && est.PlazoPago > 0) {
        // The commissions of the rider's own premium years: those of the line's longer term
        // over a shorter annuity would load the rider past its premium (below zero near 60).
        if (est.PlazoPago != pago) CalcularVPComisiones();
        calcular();
    } else {
        est.TarifaBeneficio = 0;
    }
    est.PlazoSeguro = seguro;
    est.PlazoPago = pago;
    est.PrimaNeta = neta;
    est.PrimaTarifa = tarifa;
    est.PrimaTarifa2 = tarifa2;
    est.VPComisiones = comisiones;
}

}  // namespace cv
