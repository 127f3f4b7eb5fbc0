#pragma once
// The fingerprint of a product database: the program's version and a hash of the database's
// content (every table the program binds, field names and typed values in the order read), so
// that a printed proposal names the database it was priced with. The file's bytes are not
// hashed: the encrypted file of the same content differs at every build.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tabla.h"

namespace cv::datos {

// The program's version, as the package and the fingerprint give it ("0.1").
std::string_view VersionPrograma();

// SHA-256 (FIPS 180-4), for the content hash.
class Sha256 {
public:
    Sha256();
    void Agregar(std::string_view datos);
    std::array<uint8_t, 32> Terminar();

private:
    void Bloque(const uint8_t* b);
    std::array<uint32_t, 8> h_;
    std::array<uint8_t, 64> pendiente_{};
    size_t enPendiente_ = 0;
    uint64_t longitud_ = 0;
};

std::string Hexadecimal(const std::array<uint8_t, 32>& bytes);

// SHA-256 of the tables in their order, in lower-case hexadecimal. Two databases with the same
// tables, fields, rows and typed values give the same hash whatever file holds them.
std::string HashContenido(const std::vector<std::shared_ptr<const Tabla>>& tablas);

// The short code printed on every proposal and tariff sheet: "0.1-3F9A-2C7B-1D04" (the version
// and the first 48 bits of the content hash).
std::string HuellaDe(std::string_view hashContenido);

}  // namespace cv::datos
