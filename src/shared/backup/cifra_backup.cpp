#include "shared/backup/cifra_backup.h"

#include "database/escrita_json.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/cripto/cripto.h"

#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <vector>

namespace vallora {

namespace {

[[noreturn]] void falhar(const char16_t* mensagem) {
    throw RegraNegocioException(QString::fromUtf16(mensagem));
}

// A member that must be a text in standard Base64.
std::optional<QByteArray> lerBase64(const JsonOrdenado& objeto, const char* chave) {
    const auto it = objeto.find(chave);
    if (it == objeto.end() || !it->is_string()) {
        return std::nullopt;
    }
    const auto& texto = it->get_ref<const std::string&>();
    const auto r = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(texto.data(), static_cast<qsizetype>(texto.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!r) {
        return std::nullopt;
    }
    return *r;
}

const JsonOrdenado* objetoMembro(const JsonOrdenado& pai, const char* chave) {
    const auto it = pai.find(chave);
    return it != pai.end() && it->is_object() ? &*it : nullptr;
}

QByteArray utf8(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QFuture<QByteArray> CifraBackup::cifrar(JsonOrdenado cabecalho, QByteArray texto, QString senha) {
    // The random draws happen here, on the caller's long-lived thread: OpenSSL
    // keeps a random generator per thread, and a pool worker's one would only
    // be released when the worker exits.
    QByteArray sal = cripto::bytesAleatorios(tamanhoSal);
    QByteArray nonce = cripto::bytesAleatorios(cripto::tamanhoNonceGcm);
    return QtConcurrent::run([cabecalho = std::move(cabecalho), texto = std::move(texto),
                              senha = std::move(senha), sal = std::move(sal),
                              nonce = std::move(nonce)]() {
        const cripto::EstadoDaThreadOpenSsl estado;
        return montar(cabecalho, texto, senha, sal, nonce, iteracoes);
    });
}

QFuture<BackupDecifrado> CifraBackup::decifrar(QByteArray arquivo, QString senha) {
    return QtConcurrent::run([arquivo = std::move(arquivo), senha = std::move(senha)]() {
        const cripto::EstadoDaThreadOpenSsl estado;
        return decifrarAgora(arquivo, senha);
    });
}

QByteArray CifraBackup::cifrarAgora(const JsonOrdenado& cabecalho, const QByteArray& texto,
                                    const QString& senha) {
    // The salt is drawn first, then the nonce.
    const QByteArray sal = cripto::bytesAleatorios(tamanhoSal);
    const QByteArray nonce = cripto::bytesAleatorios(cripto::tamanhoNonceGcm);
    return montar(cabecalho, texto, senha, sal, nonce, iteracoes);
}

QByteArray CifraBackup::montar(const JsonOrdenado& cabecalho, const QByteArray& texto,
                               const QString& senha, const QByteArray& sal, const QByteArray& nonce,
                               int iteracoesKdf) {
    return montar(
        cabecalho, [&](SaidaBytes& saida) { saida.escrever(texto.constData(), texto.size()); },
        selo(senha, sal, nonce, iteracoesKdf));
}

CifraBackup::Selo CifraBackup::selo(const QString& senha, const QByteArray& sal,
                                    const QByteArray& nonce, int iteracoesKdf) {
    return Selo{cripto::pbkdf2Sha256(senha.toUtf8(), sal, iteracoesKdf), sal, nonce, iteracoesKdf};
}

QFuture<CifraBackup::Selo> CifraBackup::prepararSelo(QString senha) {
    QByteArray sal = cripto::bytesAleatorios(tamanhoSal);
    QByteArray nonce = cripto::bytesAleatorios(cripto::tamanhoNonceGcm);
    return QtConcurrent::run(
        [senha = std::move(senha), sal = std::move(sal), nonce = std::move(nonce)]() {
            const cripto::EstadoDaThreadOpenSsl estado;
            return selo(senha, sal, nonce, iteracoes);
        });
}

namespace {

// Ciphers what it is given and appends it to the file in Base64, in blocks
// of a multiple of 3 bytes: the Base64 of the blocks one after the other is
// that of the whole.
class SaidaCifrada : public SaidaBytes {
public:
    static constexpr qsizetype bloco = 3 << 16;

    SaidaCifrada(cripto::GcmEmPartes& gcm, QByteArray& arquivo)
        : _gcm(gcm)
        , _arquivo(arquivo) {
        _pendente.reserve(bloco);
    }
    void escrever(const char* dados, qsizetype tamanho) override {
        while (tamanho > 0) {
            const qsizetype k = std::min(tamanho, bloco - _pendente.size());
            const qsizetype antes = _pendente.size();
            _pendente.resize(antes + k);
            _gcm.atualizar(QByteArrayView(dados, k), _pendente.data() + antes);
            dados += k;
            tamanho -= k;
            if (_pendente.size() == bloco) {
                _arquivo.append(_pendente.toBase64());
                _pendente.resize(0);
            }
        }
    }
    void concluir() {
        _arquivo.append(_pendente.toBase64());
        _pendente.clear();
    }

private:
    cripto::GcmEmPartes& _gcm;
    QByteArray& _arquivo;
    QByteArray _pendente;
};

} // namespace

QByteArray CifraBackup::montar(const JsonOrdenado& cabecalho,
                               const std::function<void(SaidaBytes&)>& escrever, const Selo& selo) {
    // The envelope is written out by hand so that the ciphertext's Base64
    // (most of the file) is not copied into a JSON tree and out again; the
    // bytes are those of the ordered_json object
    //   {"formato","versao","cabecalho","kdf":{...},"cifra":{...}}
    // dumped compactly (Base64 needs no escaping).
    const QByteArray textoCabecalho = utf8(cabecalho.dump());
    QByteArray arquivo;
    arquivo.append("{\"formato\":\"estacionamento-backup\",\"versao\":1,\"cabecalho\":")
        .append(textoCabecalho)
        .append(",\"kdf\":{\"algoritmo\":\"pbkdf2-hmac-sha256\",\"iteracoes\":")
        .append(QByteArray::number(selo.iteracoes))
        .append(",\"sal\":\"")
        .append(selo.sal.toBase64())
        .append("\"},\"cifra\":{\"algoritmo\":\"aes-256-gcm\",\"nonce\":\"")
        .append(selo.nonce.toBase64())
        .append("\",\"dados\":\"");
    // The header's compact JSON is the additional authenticated data.
    cripto::GcmEmPartes gcm(cripto::GcmEmPartes::Sentido::cifrar, selo.chave, selo.nonce,
                            textoCabecalho);
    SaidaCifrada saida(gcm, arquivo);
    escrever(saida);
    saida.concluir();
    arquivo.append("\",\"mac\":\"").append(gcm.tag().toBase64()).append("\"}}");
    return arquivo;
}

JsonOrdenado CifraBackup::_envelope(const QByteArray& arquivo) {
    JsonOrdenado raiz =
        JsonOrdenado::parse(arquivo.constBegin(), arquivo.constEnd(), nullptr, false);
    if (!raiz.is_object()) { // a parse failure gives a discarded value
        falhar(mensagens_backup::naoEhBackup);
    }
    const auto formato = raiz.find("formato");
    if (formato == raiz.end() || !formato->is_string() ||
        formato->get_ref<const std::string&>() != "estacionamento-backup") {
        falhar(mensagens_backup::naoEhBackup);
    }
    const auto versao = raiz.find("versao");
    if (versao == raiz.end() || !versao->is_number_integer() || versao->get<qint64>() != 1) {
        falhar(mensagens_backup::versaoNaoSuportada);
    }
    return raiz;
}

JsonOrdenado CifraBackup::lerCabecalho(const QByteArray& arquivo) {
    JsonOrdenado raiz = _envelope(arquivo);
    const auto it = raiz.find("cabecalho");
    if (it == raiz.end() || !it->is_object()) {
        throw std::runtime_error("backup sem cabeçalho");
    }
    return std::move(*it);
}

namespace {

// The envelope's members, checked.
struct Envelope {
    JsonOrdenado cabecalho;
    int iteracoes = 0;
    QByteArray sal, nonce, dados, mac;
};

Envelope lerEnvelope(const JsonOrdenado& raiz) {
    const JsonOrdenado* cabecalho = objetoMembro(raiz, "cabecalho");
    const JsonOrdenado* kdf = objetoMembro(raiz, "kdf");
    const JsonOrdenado* cifra = objetoMembro(raiz, "cifra");
    if (!cabecalho || !kdf || !cifra) {
        falhar(mensagens_backup::arquivoCorrompido);
    }
    const auto it = kdf->find("iteracoes");
    if (it == kdf->end() || !it->is_number_integer()) {
        falhar(mensagens_backup::arquivoCorrompido);
    }
    // Read as unsigned when the parser kept it so, to keep huge values apart
    // from negative ones.
    const bool foraDaFaixa =
        it->is_number_unsigned()
            ? it->get<quint64>() < static_cast<quint64>(CifraBackup::iteracoesMinimas) ||
                  it->get<quint64>() > static_cast<quint64>(CifraBackup::iteracoesMaximas)
            : it->get<qint64>() < CifraBackup::iteracoesMinimas ||
                  it->get<qint64>() > CifraBackup::iteracoesMaximas;
    if (foraDaFaixa) {
        falhar(mensagens_backup::arquivoCorrompido);
    }
    const int iteracoesKdf = static_cast<int>(it->get<qint64>());
    const auto sal = lerBase64(*kdf, "sal");
    const auto nonce = lerBase64(*cifra, "nonce");
    const auto dados = lerBase64(*cifra, "dados");
    const auto mac = lerBase64(*cifra, "mac");
    // GCM takes shorter nonces and tags, but the format has exactly 12 and 16
    // bytes: anything else is a damaged file, never a weaker check.
    if (!sal || !nonce || !dados || !mac || nonce->size() != cripto::tamanhoNonceGcm ||
        mac->size() != cripto::tamanhoTagGcm) {
        falhar(mensagens_backup::arquivoCorrompido);
    }
    return Envelope{*cabecalho, iteracoesKdf, *sal, *nonce, *dados, *mac};
}

} // namespace

BackupDecifrado CifraBackup::decifrarAgora(const QByteArray& arquivo, const QString& senha) {
    const Envelope e = lerEnvelope(_envelope(arquivo));
    const QByteArray chave = cripto::pbkdf2Sha256(senha.toUtf8(), e.sal, e.iteracoes);
    auto texto =
        cripto::aes256GcmDecifrarSeparado(chave, e.nonce, e.dados, e.mac, utf8(e.cabecalho.dump()));
    if (!texto) {
        falhar(mensagens_backup::senhaIncorreta);
    }
    return BackupDecifrado{e.cabecalho, std::move(*texto)};
}

// ---- the file read as a stream -----------------------------------------------------

namespace {

struct Trecho {
    qsizetype inicio = 0, fim = 0;
};

// Where the text of the root's "cifra"."dados" string lies in the file,
// found by walking the JSON without building it. Nothing when the walk
// cannot tell it for sure: no such string, "cifra" or "dados" given twice,
// a key or that string with an escape, a root that is not an object. (On a
// file that is not JSON the walk may find anything: the envelope left once
// the text is cut out is parsed in full afterwards, and it is JSON exactly
// when the file is, as only Base64 characters are cut out of a string.)
std::optional<Trecho> localizarCifrado(QByteArrayView a) {
    struct Nivel {
        bool objeto;
        bool esperaChave;
        bool cifra; // the root's "cifra" object
        QByteArrayView chave;
    };
    std::vector<Nivel> pilha;
    std::optional<Trecho> achado;
    int cifras = 0, dados = 0;
    const qsizetype n = a.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = a[i];
        switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case ':':
            break;
        case '{':
        case '[': {
            if (pilha.empty() && c != '{')
                return std::nullopt;
            const bool cifra = c == '{' && pilha.size() == 1 && pilha[0].chave == "cifra";
            if (cifra && ++cifras > 1)
                return std::nullopt;
            pilha.push_back({c == '{', c == '{', cifra, {}});
            break;
        }
        case '}':
        case ']':
            if (pilha.empty())
                return std::nullopt;
            pilha.pop_back();
            break;
        case ',':
            if (!pilha.empty() && pilha.back().objeto)
                pilha.back().esperaChave = true;
            break;
        case '"': {
            const qsizetype inicio = i + 1;
            bool escape = false;
            ++i;
            for (; i < n && a[i] != '"'; ++i) {
                if (a[i] == '\\') {
                    escape = true;
                    ++i;
                }
            }
            if (i >= n || pilha.empty())
                return std::nullopt;
            Nivel& topo = pilha.back();
            if (topo.objeto && topo.esperaChave) {
                if (escape)
                    return std::nullopt;
                topo.chave = a.sliced(inicio, i - inicio);
                topo.esperaChave = false;
            } else if (topo.cifra && topo.chave == "dados") {
                if (escape || ++dados > 1)
                    return std::nullopt;
                achado = Trecho{inicio, i};
            }
            break;
        }
        default:
            break; // numbers, true, false, null
        }
    }
    if (dados != 1)
        return std::nullopt;
    return achado;
}

// Padded Base64 of the standard alphabet, as `toBase64` writes it: read in
// groups of four, it decodes to the same bytes as whole.
bool base64Canonico(QByteArrayView t) {
    if (t.size() % 4 != 0)
        return false;
    const auto doAlfabeto = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/';
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (doAlfabeto(t[i]))
            continue;
        const bool preenchimento =
            t[i] == '=' && (i == t.size() - 1 || (i == t.size() - 2 && t[i + 1] == '='));
        if (!preenchimento)
            return false;
    }
    return true;
}

// The bytes of a buffer as a stream.
class TextoEmMemoria : public std::streambuf {
public:
    explicit TextoEmMemoria(const QByteArray& texto) {
        char* p = const_cast<char*>(texto.constData());
        setg(p, p, p + texto.size());
    }
};

// The package's text deciphered a block at a time from the file's Base64.
class TextoDecifrado : public std::streambuf {
public:
    static constexpr qsizetype bloco = 4 << 14; // Base64 characters

    TextoDecifrado(QByteArrayView base64, const QByteArray& chave, const QByteArray& nonce,
                   const QByteArray& aad)
        : _base64(base64)
        , _gcm(cripto::GcmEmPartes::Sentido::decifrar, chave, nonce, aad) {}

    // Deciphers the rest, then checks the tag.
    bool concluir(const QByteArray& mac) {
        while (underflow() != traits_type::eof())
            setg(egptr(), egptr(), egptr());
        return _gcm.verificar(mac);
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (_lido >= _base64.size())
            return traits_type::eof();
        const qsizetype k = std::min(bloco, _base64.size() - _lido);
        auto decodificado =
            QByteArray::fromBase64Encoding(QByteArray::fromRawData(_base64.data() + _lido, k),
                                           QByteArray::AbortOnBase64DecodingErrors);
        _lido += k;
        if (!decodificado || decodificado.decoded.isEmpty())
            return traits_type::eof(); // (checked to be plain Base64 before)
        _bloco = std::move(*decodificado);
        _gcm.atualizar(_bloco, _bloco.data());
        setg(_bloco.data(), _bloco.data(), _bloco.data() + _bloco.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    QByteArrayView _base64;
    qsizetype _lido = 0;
    cripto::GcmEmPartes _gcm;
    QByteArray _bloco;
};

} // namespace

struct BackupCifrado::Estado {
    JsonOrdenado cabecalho;
    QByteArray arquivo;
    Trecho cifrado;
    QByteArray chave, nonce, mac, aad;
    std::optional<QByteArray> texto; // deciphered whole, its tag checked
};

BackupCifrado BackupCifrado::abrir(const QByteArray& arquivo, const QString& senha) {
    auto estado = std::make_shared<Estado>();
    const std::optional<Trecho> trecho = localizarCifrado(arquivo);
    if (!trecho || !base64Canonico(QByteArrayView(arquivo).sliced(trecho->inicio,
                                                                  trecho->fim - trecho->inicio))) {
        BackupDecifrado d = CifraBackup::decifrarAgora(arquivo, senha);
        estado->cabecalho = std::move(d.cabecalho);
        estado->texto = std::move(d.dados);
        BackupCifrado b;
        b._estado = std::move(estado);
        return b;
    }
    // The envelope without the ciphertext, checked as the whole one is.
    QByteArray envelope = arquivo.first(trecho->inicio);
    envelope.append(QByteArrayView(arquivo).sliced(trecho->fim));
    Envelope e = lerEnvelope(CifraBackup::_envelope(envelope));
    estado->chave = cripto::pbkdf2Sha256(senha.toUtf8(), e.sal, e.iteracoes);
    estado->aad = utf8(e.cabecalho.dump());
    estado->cabecalho = std::move(e.cabecalho);
    estado->arquivo = arquivo;
    estado->cifrado = *trecho;
    estado->nonce = std::move(e.nonce);
    estado->mac = std::move(e.mac);
    BackupCifrado b;
    b._estado = std::move(estado);
    return b;
}

const JsonOrdenado& BackupCifrado::cabecalho() const {
    return _estado->cabecalho;
}

bool BackupCifrado::ler(const std::function<void(std::istream&)>& ler) const {
    const Estado& e = *_estado;
    if (e.texto) {
        TextoEmMemoria buffer(*e.texto);
        std::istream entrada(&buffer);
        ler(entrada);
        return true;
    }
    TextoDecifrado buffer(
        QByteArrayView(e.arquivo).sliced(e.cifrado.inicio, e.cifrado.fim - e.cifrado.inicio),
        e.chave, e.nonce, e.aad);
    std::istream entrada(&buffer);
    ler(entrada);
    return buffer.concluir(e.mac);
}

} // namespace vallora
