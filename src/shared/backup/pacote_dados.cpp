/*
 * Writes, checks and replays the data package, a JSON object holding the SHA-256 of its "dados"
 * text followed by that text. Writing goes either through a JSON tree or through a collector that
 * streams records into an output. Checking likewise either parses a tree or reads once while
 * hashing. After a check, `alimentarMesclagem` reads the package again and passes its records to
 * the merge in the order the merge needs. Content that fails any of these steps ends in the same
 * RegraNegocioException.
 */
#include "shared/backup/pacote_dados.h"

#include "database/escrita_json.h"
#include "database/leitura_pacote.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/cripto/cripto.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vallora::pacote_dados {

namespace {

[[noreturn]] void corrompido() {
    throw RegraNegocioException(QString::fromUtf16(mensagens_backup::conteudoCorrompido));
}

// Drops what it is given.
class SaidaNenhuma : public SaidaBytes {
public:
    void escrever(const char*, qsizetype) override {}
};

// Gives what it is given to two outputs.
class SaidaDupla : public SaidaBytes {
public:
    SaidaDupla(SaidaBytes& a, SaidaBytes& b)
        : _a(a)
        , _b(b) {}
    void escrever(const char* dados, qsizetype tamanho) override {
        _a.escrever(dados, tamanho);
        _b.escrever(dados, tamanho);
    }

private:
    SaidaBytes& _a;
    SaidaBytes& _b;
};

} // namespace

QByteArray texto(const JsonOrdenado& dados) {
    // The hash is taken over this exact serialisation, so a change in how it is written changes
    // the hash of the same data.
    const std::string s = dados.dump();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QString hashDe(const JsonOrdenado& dados) {
    return cripto::sha256Hex(texto(dados));
}

QByteArray empacotar(const JsonOrdenado& dados) {
    // Written out by hand to spare a second serialisation of the whole
    // package; the bytes are those of {"hash": h, "dados": dados}.dump().
    const QByteArray corpo = texto(dados);
    const QByteArray hash = cripto::sha256(corpo).toHex();
    QByteArray saida;
    // The fixed parts add up to 20 bytes: 9 before the hash, 10 between the hash and the data, and
    // 1 closing brace.
    saida.reserve(corpo.size() + hash.size() + 20);
    saida.append("{\"hash\":\"").append(hash).append("\",\"dados\":").append(corpo).append('}');
    return saida;
}

std::optional<QString> hashDeclarado(QByteArrayView bytes) {
    static constexpr QByteArrayView inicio = "{\"hash\":\"";
    // 65 is the 64 digits plus the closing quote. With the 9-byte opening, the quote sits at index
    // 73 and the view needs at least 74 bytes, so the size test must come before the indexing.
    if (bytes.size() < inicio.size() + 65 || !bytes.startsWith(inicio) ||
        bytes[inicio.size() + 64] != '"')
        return std::nullopt;
    // Only the declared value is read here; whether it matches the data is for `abrir` or
    // `verificar` to establish.
    const QByteArrayView hash = bytes.sliced(inicio.size(), 64);
    for (const char c : hash) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return QString::fromLatin1(hash);
}

Aberto abrir(const QByteArray& bytes) {
    JsonOrdenado raiz;
    try {
        raiz = JsonOrdenado::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    } catch (const std::exception&) {
        corrompido();
    }
    // The parse is told not to throw on bad JSON, and the discarded value it returns then is not
    // an object, so it is refused here.
    if (!raiz.is_object()) {
        corrompido();
    }
    const auto dados = raiz.find("dados");
    const auto hash = raiz.find("hash");
    if (dados == raiz.end() || !dados->is_object() || hash == raiz.end() || !hash->is_string()) {
        corrompido();
    }
    const QString recebido = QString::fromStdString(hash->get<std::string>());
    // The hash is computed over the data serialised again, not over the received bytes, so
    // whitespace between tokens does not affect it.
    if (hashDe(*dados) != recebido) {
        corrompido();
    }
    // Moves the data out of `raiz`, which is not used afterwards; `recebido` is already a copy of
    // its own.
    return Aberto{std::move(*dados), recebido};
}

QByteArray empacotar(const ColetaPacote& coleta) {
    // The hash goes before the text it is taken over: its place is kept
    // and filled in once the text is written.
    static constexpr QByteArrayView inicio = "{\"hash\":\"";
    QByteArray saida;
    saida.append(inicio).append(64, '0').append("\",\"dados\":");
    // The data starts at byte 83: 9 of opening, 64 of placeholder and 10 of separator.
    const qsizetype dados = saida.size();
    {
        SaidaEmMemoria destino(saida);
        EscritorJson json(destino);
        EscritorDados escritor(json);
        coleta(escritor);
        // What the writer still buffers must reach `saida` before the hash is taken, or the end of
        // the text would be left out of it.
        json.descarregar();
    }
    const QByteArray hash = cripto::sha256(QByteArrayView(saida).sliced(dados)).toHex();
    // SHA-256 in hexadecimal has 64 digits, so it covers the zeros exactly and nothing after them
    // moves.
    std::memcpy(saida.data() + inicio.size(), hash.constData(), size_t(hash.size()));
    // (Room for the last byte made first: a full buffer would double.)
    saida.reserve(saida.size() + 1);
    saida.append('}');
    saida.squeeze();
    return saida;
}

// Runs `coleta` twice, first only to learn the hash and then to write, so the text is never held
// whole. The collector must produce the same bytes both times, or the package would declare a hash
// that its data does not have.
void escreverPacote(const ColetaPacote& coleta, SaidaBytes& saida) {
    SaidaNenhuma nada;
    const QByteArray hash = escreverDados(coleta, nada);
    escreverPacote(
        hash,
        [&](SaidaBytes& dados) {
            EscritorJson json(dados);
            EscritorDados escritor(json);
            coleta(escritor);
            json.descarregar();
        },
        saida);
}

QByteArray escreverDados(const ColetaPacote& coleta, SaidaBytes& saida) {
    SaidaSha256 hash;
    SaidaDupla ambos(hash, saida);
    {
        EscritorJson json(ambos);
        EscritorDados escritor(json);
        coleta(escritor);
        // Flushed before `hash.hex()`, so that both the hash and `saida` have received the whole
        // text.
        json.descarregar();
    }
    return hash.hex();
}

// `hash` must be the hexadecimal digest of exactly the bytes `dados` will write, such as the
// result of `escreverDados`. It is written as given, without being compared.
void escreverPacote(QByteArrayView hash, const std::function<void(SaidaBytes&)>& dados,
                    SaidaBytes& saida) {
    static constexpr QByteArrayView inicio = "{\"hash\":\"";
    static constexpr QByteArrayView meio = "\",\"dados\":";
    saida.escrever(inicio.data(), inicio.size());
    saida.escrever(hash.data(), hash.size());
    saida.escrever(meio.data(), meio.size());
    dados(saida);
    saida.escrever("}", 1);
}

namespace {

template <typename Entrada>
std::optional<Verificado> verificarEm(Entrada&& entrada, DestinoPacote* destino) {
    SaidaSha256 hash;
    // Hashing and delivery to `destino` share this one pass, so `destino` may have received
    // content before the hash is compared. A caller must discard it if this throws or returns
    // nothing.
    const LeituraPacote lido = lerPacote(entrada, &hash, destino);
    switch (lido.situacao) {
    case LeituraPacote::Situacao::invalido:
        corrompido();
    case LeituraPacote::Situacao::precisaArvore:
        // Not a refusal: the reader could not settle this text as a stream, and it has to be read
        // as a tree, the way `abrir` does.
        return std::nullopt;
    case LeituraPacote::Situacao::valido:
        break;
    }
    if (QString::fromLatin1(hash.hex()) != lido.hash)
        corrompido();
    return Verificado{lido.hash, lido.estacionamentoId};
}

// The merge takes the lot, users and spots, then the monthly customers to
// the reservations (the package's last five lists), then the vehicles to
// the audit events: two runs of the package's order.
std::array<ListasPacote, 2> corridasDaMesclagem() {
    ListasPacote primeira, segunda;
    for (size_t i = 0; i < std::size(listasPacote); ++i) {
        const ListaPacote l = listasPacote[i];
        // Each list falls into exactly one of the runs, so together they deliver the package once.
        // A list not named here goes to the first run.
        const bool doMeio = l == ListaPacote::veiculos || l == ListaPacote::tabelasPreco ||
                            l == ListaPacote::faixasPreco || l == ListaPacote::movimentacoes ||
                            l == ListaPacote::eventosAuditoria;
        (doMeio ? segunda : primeira).set(i);
    }
    return {primeira, segunda};
}

} // namespace

std::optional<Verificado> verificar(QByteArrayView bytes, DestinoPacote* destino) {
    return verificarEm(bytes, destino);
}

std::optional<Verificado> verificar(std::istream& texto, DestinoPacote* destino) {
    return verificarEm(texto, destino);
}

void InicioMesclagem::abrir(ListaPacote lista) {
    const auto i = static_cast<size_t>(std::find(std::begin(listasPacote), std::end(listasPacote),
                                                 lista) -
                                       std::begin(listasPacote));
    // Keeps only the lists of the first run, which `alimentarMesclagem` then sends from memory;
    // the others are read from the package again.
    _guardar = corridasDaMesclagem()[0].test(i);
}

// Takes an `inicio` filled by an earlier `verificar` of the same bytes. The kept lists go first,
// then a single pass reads the second run, and the hash is not computed again.
void alimentarMesclagem(QByteArrayView bytes, const InicioMesclagem& inicio,
                        ReceptorRegistros& mesclagem) {
    RepasseRegistros repasse(mesclagem);
    enviarDados(inicio.dados(), repasse);
    if (lerPacote(bytes, nullptr, &repasse, corridasDaMesclagem()[1]).situacao !=
        LeituraPacote::Situacao::valido)
        corrompido();
}

void alimentarMesclagem(const std::function<bool(const std::function<void(std::istream&)>&)>& ler,
                        const InicioMesclagem& inicio, ReceptorRegistros& mesclagem) {
    RepasseRegistros repasse(mesclagem);
    enviarDados(inicio.dados(), repasse);
    // Starts as invalid, so a `ler` that never calls the function it is given is refused rather
    // than taken for an empty package.
    LeituraPacote::Situacao situacao = LeituraPacote::Situacao::invalido;
    const bool inteiro = ler([&](std::istream& texto) {
        situacao = lerPacote(texto, nullptr, &repasse, corridasDaMesclagem()[1]).situacao;
    });
    // Both results are known only after records have reached `mesclagem`, so the caller must undo
    // the merge when this throws.
    if (!inteiro || situacao != LeituraPacote::Situacao::valido)
        corrompido();
}

// Without kept lists the package is read twice, once for each run.
void alimentarMesclagem(QByteArrayView bytes, ReceptorRegistros& mesclagem) {
    RepasseRegistros repasse(mesclagem);
    for (const ListasPacote& listas : corridasDaMesclagem()) {
        if (lerPacote(bytes, nullptr, &repasse, listas).situacao != LeituraPacote::Situacao::valido)
            corrompido();
    }
}

void alimentarMesclagem(const std::function<bool(const std::function<void(std::istream&)>&)>& ler,
                        ReceptorRegistros& mesclagem) {
    RepasseRegistros repasse(mesclagem);
    for (const ListasPacote& listas : corridasDaMesclagem()) {
        LeituraPacote::Situacao situacao = LeituraPacote::Situacao::invalido;
        // `ler` is called once per run and must present the text from its beginning each time, as
        // `BackupCifrado::ler` does by deciphering anew.
        const bool inteiro = ler([&](std::istream& texto) {
            situacao = lerPacote(texto, nullptr, &repasse, listas).situacao;
        });
        if (!inteiro || situacao != LeituraPacote::Situacao::valido)
            corrompido();
    }
}

} // namespace vallora::pacote_dados
