#pragma once
// Every one-line quote the main window can build from a product database, found by asking the
// window itself: each product of each currency, each pair of terms it lists (for the educational
// product each child's age and attained age), each increment it offers, each rider and each
// combination of riders it lets be ticked, at every age it accepts (riders and their
// combinations at the youngest, the oldest and one age between). Each quote is driven through
// the window and priced as a person would price it; the walk tells apart what the window refuses
// (not a quote it can build) from what the engine cannot price.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/conductor.h"
#include "core/fechas.h"
#include "data/catalogo.h"
#include "engine/state/linea_cotizacion.h"

namespace cv::cli {

// The prospects a quote is priced for: the one rated at the actual age, and the one rated
// youngest (a non-smoking woman of preferred risk).
struct Prospecto {
    const char* sexo;
    const char* fuma;
    bool riesgoSelecto;
    const char* texto;
};
extern const Prospecto kProspectoEdadReal;
extern const Prospecto kProspectoEdadMenor;

// A line of one product before riders: its terms (or, for the educational product, the child's
// age and the attained age) and its increment, as the window's lists show them.
struct LineaBase {
    std::string moneda, producto, nombre;
    std::string pago, seguro;  // term lists (not the educational product)
    std::optional<std::string> edadMenor;  // educational product with an adult prospect
    std::string edadAlcanzada;             // educational product: "15", "18" or "22"
    std::string incremento;                // "" when none
    bool Educacional() const { return !edadAlcanzada.empty(); }
    std::string Texto() const;
};

// One quote of the walk.
struct Consulta {
    const LineaBase* linea = nullptr;
    std::vector<std::string> beneficios;  // short names
    std::string edadTutor;                // for BITF and CAF
    int edad = 0;
    const Prospecto* prospecto = &kProspectoEdadReal;
    std::string suma;          // the global sum assured ("" the currency's usual one)
    bool primaGlobal = false;  // stated by its global premium instead: the sum is solved

    Peticion ComoPeticion() const;
    // The same quote in another database has the same key.
    std::string Clave() const;
    std::string Texto() const;
};

enum class Desenlace {
    Calculada,   // priced
    Rechazada,   // the window refused it: not a quote it can build
    ErrorMotor,  // the window took it and the engine (or the program) could not price it
};

struct Resultado {
    Desenlace desenlace = Desenlace::Rechazada;
    std::string mensaje;  // the window's or the engine's message
    double primaAnual = 0;  // Calculada: the annual premium with the policy fee
    std::optional<LineaCotizacion> linea;  // the line as the window stored it, when it did
};

// Quotes driven through the window over one database.
class Cotizador {
public:
    Cotizador(std::shared_ptr<const datos::CatalogoProductos> catalogo, Fecha hoy, std::filesystem::path carpeta);
    Resultado Cotizar(const Consulta& q);
    // After a Calculada: every figure the windows and the proposal show that is negative where
    // it cannot be, not a number or infinite, and a basic premium of zero; as "what: value".
    std::vector<std::pair<std::string, std::string>> FigurasInvalidas();
    Conductor& C() { return c_; }
    const datos::CatalogoProductos& Catalogo() const { return *catalogo_; }
    long cotizaciones = 0;  // quotes asked for

private:
    std::shared_ptr<const datos::CatalogoProductos> catalogo_;
    Conductor c_;
    std::unique_ptr<Calculo> directo_;  // the engine alone: tells its errors from the window's refusals
};

// What the walk found for one base line.
struct LineaRecorrida {
    LineaBase base;
    std::vector<int> edades;  // ages the window takes it at, without riders
    std::optional<LineaCotizacion> guardada;
    struct ConBeneficio {
        std::string beneficio;
        std::vector<int> edades;  // ages the window takes the rider at on this line
        std::optional<LineaCotizacion> guardada;
        std::vector<std::string> tutores;  // parent's or tutor's ages given (BITF, CAF)
    };
    std::vector<ConBeneficio> beneficios;
};

struct Recorrido {
    std::vector<LineaRecorrida> lineas;
    std::vector<std::string> productosSinMoneda;  // ids of products of no currency the window lists
    long cotizaciones = 0, calculadas = 0, rechazadas = 0, errores = 0;
};

// Called right after each quote of the walk is priced, with the quoting state still in place in
// the Cotizador given. The walk runs products in parallel: calls for one product come from one
// worker, in order; what a call keeps must be kept by the product's position (0 to
// ProductosRecorridos() - 1), which is the products' order in the window.
using AlCotizar = std::function<void(size_t producto, const Consulta&, const Resultado&, Cotizador&)>;

size_t ProductosRecorridos(const datos::CatalogoProductos& c);

// Walks every quote the window can build, over `hilos` workers (0: one per processor), each with
// a window and an engine of its own. The lines come back in the products' order.
Recorrido Recorrer(std::shared_ptr<const datos::CatalogoProductos> catalogo, const Fecha& hoy, const std::filesystem::path& carpeta,
                   const AlCotizar& alCotizar, unsigned hilos = 0);

// The youngest, the oldest and one age between of a sorted list.
std::vector<int> EdadesRepresentativas(const std::vector<int>& edades);

}  // namespace cv::cli
