/*
 * Computes the content fingerprint of a product database. HashContenido feeds a Sha256 object with
 * typed, length-prefixed pieces: each table's name, its field names, its row count and its values.
 * It turns the final digest into lower-case hexadecimal, and HuellaDe puts the program version in
 * front of the first twelve hex digits. Sha256 collects input in a 64-byte buffer and runs Bloque
 * on each full block; Terminar appends the padding and the bit length before reading out the
 * state.
 */
#include "data/huella.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <variant>

#ifndef CV_VERSION
#error "CV_VERSION: the project's version, defined by the build"
#endif

namespace cv::datos {

namespace {

// The 64 round constants, one of which is added in each round of Bloque.
constexpr std::array<uint32_t, 64> kK = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01,
    0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
    0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147,
    0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08,
    0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
    0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// A length-prefixed piece, so that no two different contents give the same byte stream.
void Pieza(Sha256& h, char tipo, std::string_view texto) {
    // Example: type 'S' with text "abc" gives "S3:abc". Because of the length, "ab" followed by
    // "c" and "a" followed by "bc" give different streams.
    std::string cabeza(1, tipo);
    cabeza += std::to_string(texto.size());
    cabeza += ':';
    h.Agregar(cabeza);
    h.Agregar(texto);
}

void AgregarValor(Sha256& h, const Valor& v) {
    const auto& var = v.Variante();
    if (std::holds_alternative<std::monostate>(var)) {
        // NULL is an empty piece of its own type, "N0:", which keeps it distinct from the empty
        // text "S0:".
        Pieza(h, 'N', {});
    } else if (auto* n = std::get_if<int64_t>(&var)) {
        Pieza(h, 'I', std::to_string(*n));
    } else if (auto* x = std::get_if<double>(&var)) {
        // The shortest text that reads back to the same double: exact and the same everywhere.
        char b[64];
        auto [p, ec] = std::to_chars(b, b + sizeof b, *x);
        // If the conversion fails, the piece is hashed with empty text.
        Pieza(h, 'R', std::string_view(b, ec == std::errc() ? static_cast<size_t>(p - b) : 0));
    } else {
        Pieza(h, 'S', std::get<std::string>(var));
    }
}

}  // namespace

std::string_view VersionPrograma() { return CV_VERSION; }

Sha256::Sha256()
    : h_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Bloque(const uint8_t* b) {
    std::array<uint32_t, 64> w;
    // The block's 64 bytes are read as 16 big-endian 32-bit words, which are then extended to the
    // 64 words of the message schedule.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t{b[4 * i]} << 24) | (uint32_t{b[4 * i + 1]} << 16) | (uint32_t{b[4 * i + 2]} << 8) | b[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h_[0], b1 = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], hh = h_[7];
    // Each round mixes one schedule word and one constant into the eight working variables. Their
    // sums with the previous state become the new state.
    for (int i = 0; i < 64; ++i) {
        const uint32_t S1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const uint32_t ch = (e & f) ^ (~e & g);
        const uint32_t t1 = hh + S1 + ch + kK[i] + w[i];
        const uint32_t S0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const uint32_t maj = (a & b1) ^ (a & c) ^ (b1 & c);
        const uint32_t t2 = S0 + maj;
        hh = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b1;
        b1 = a;
        a = t1 + t2;
    }
    h_[0] += a;
    h_[1] += b1;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
    h_[5] += f;
    h_[6] += g;
    h_[7] += hh;
}

void Sha256::Agregar(std::string_view datos) {
    // The byte count grows with every call, including the padding calls made by Terminar, which
    // therefore reads it before padding.
    longitud_ += datos.size();
    const auto* p = reinterpret_cast<const uint8_t*>(datos.data());
    size_t n = datos.size();
    while (n > 0) {
        // Copies at most what fills the 64-byte buffer. A full buffer is hashed at once and
        // emptied, so at most 63 bytes wait between calls.
        const size_t k = std::min(n, pendiente_.size() - enPendiente_);
        std::memcpy(pendiente_.data() + enPendiente_, p, k);
        enPendiente_ += k;
        p += k;
        n -= k;
        if (enPendiente_ == pendiente_.size()) {
            Bloque(pendiente_.data());
            enPendiente_ = 0;
        }
    }
}

std::array<uint8_t, 32> Sha256::Terminar() {
    const uint64_t bits = longitud_ * 8;
    static const char kUno = static_cast<char>(0x80);
    Agregar(std::string_view(&kUno, 1));
    static const char kCeros[64] = {};
    // Zeros run up to byte 56 of a block so that the 8-byte length ends it. With 3 bytes of data,
    // the 0x80 makes 4 pending, and 52 zeros plus the length fill the block. With 60 pending after
    // the 0x80, 60 zeros spill into a second block.
    const size_t relleno = enPendiente_ <= 56 ? 56 - enPendiente_ : 64 + 56 - enPendiente_;
    Agregar(std::string_view(kCeros, relleno));
    char largo[8];
    // The length in bits, most significant byte first.
    for (int i = 0; i < 8; ++i) largo[i] = static_cast<char>(bits >> (56 - 8 * i));
    Agregar(std::string_view(largo, 8));
    std::array<uint8_t, 32> r;
    // The eight state words, each written most significant byte first, give the 32-byte digest.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) r[static_cast<size_t>(4 * i + j)] = static_cast<uint8_t>(h_[static_cast<size_t>(i)] >> (24 - 8 * j));
    return r;
}

std::string Hexadecimal(const std::array<uint8_t, 32>& bytes) {
    static const char kDigitos[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += kDigitos[b >> 4];
        s += kDigitos[b & 15];
    }
    return s;
}

std::string HashContenido(const std::vector<std::shared_ptr<const Tabla>>& tablas) {
    Sha256 h;
    for (const auto& t : tablas) {
        // The pieces come in this order: table name, field count, each field name, row count, then
        // every value row by row. Rows carry no separator, because the field count already fixes
        // where each row ends.
        Pieza(h, 'T', t->Nombre());
        Pieza(h, 'C', std::to_string(t->Campos().size()));
        for (const auto& c : t->Campos()) Pieza(h, 'F', c);
        Pieza(h, 'Z', std::to_string(t->NumFilas()));
        for (size_t i = 0; i < t->NumFilas(); ++i)
            for (const Valor& v : t->Fila(i)) AgregarValor(h, v);
    }
    return Hexadecimal(h.Terminar());
}

std::string HuellaDe(std::string_view hash) {
    std::string s(VersionPrograma());
    // A dash goes before each group of four digits and letters are upper-cased. A hash shorter
    // than 12 digits yields fewer digits, and characters other than a–f pass unchanged.
    for (size_t i = 0; i < 12 && i < hash.size(); ++i) {
        if (i % 4 == 0) s += '-';
        const char c = hash[i];
        s += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return s;
}

}  // namespace cv::datos
