#include "shared/backup/cifra_backup.h"

#include "database/escrita_json.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/cripto/cripto.h"

#include <QtConcurrent/QtConcurrentRun>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <thread>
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
    qint64 inicio = 0, fim = 0;
};

// How much of a file may be read, outside its ciphertext, before its clear
// header is known, and how long the envelope may be without its ciphertext.
// Every writer puts the header in the first few hundred bytes.
constexpr qint64 limiteEnvelope = 1 << 20;

// A walk of the envelope a block at a time, without building it. It copies
// the file as it comes with every run of blanks outside strings as one space
// and the root's "cifra"."dados" text cut out (the rest of an envelope is
// small), and tells where that text lies in the file. The copy is JSON
// exactly when the file is, and of the same value but that one text: a run
// of blanks separates tokens as one blank does, and only Base64 characters
// are cut out of a string. `inviavel` when the walk cannot tell the
// ciphertext for sure: no such text, "cifra" or "dados" given twice, a key
// or that text with an escape, that text not padded Base64 as `toBase64`
// writes it (read in groups of four, it decodes to the same bytes as whole).
class VarreduraEnvelope {
public:
    enum class Situacao {
        andando,
        cabecalhoLido, // "formato", "versao" and "cabecalho" read (when asked)
        fim,           // the root object closed, or the file ended
        naoObjeto,     // what starts the file is not an object
        excedido,      // over `limiteEnvelope`
    };

    // `soCabecalho`: stop once the root's "formato", "versao" and
    // "cabecalho" were read; the limit then counts every byte read outside
    // the ciphertext, blanks included.
    explicit VarreduraEnvelope(bool soCabecalho)
        : _soCabecalho(soCabecalho) {}

    // False once the walk need not go on.
    bool alimentar(const char* p, qint64 n) {
        qint64 i = 0;
        while (i < n && situacao == Situacao::andando) {
            if (_emTexto && _textoEhCifrado && !_escape) {
                // The ciphertext, most of the file, a run at a time up to its
                // closing quote or an escape; its alphabet eight bytes at a
                // time until the padding.
                const qint64 inicio = i;
                while (i < n) {
                    if (_preenchimento == 0) {
                        while (n - i >= 8 && (classeBase64(p[i]) | classeBase64(p[i + 1]) |
                                              classeBase64(p[i + 2]) | classeBase64(p[i + 3]) |
                                              classeBase64(p[i + 4]) | classeBase64(p[i + 5]) |
                                              classeBase64(p[i + 6]) | classeBase64(p[i + 7])) == 0)
                            i += 8;
                        while (i < n && classeBase64(p[i]) == 0)
                            ++i;
                        if (i == n)
                            break;
                    }
                    if (p[i] == '"' || p[i] == '\\')
                        break;
                    if (classeBase64(p[i]) != 0 || _preenchimento > 0)
                        passoBase64(p[i]);
                    ++i;
                }
                _base64 += i - inicio;
                _posicao += i - inicio;
                if (i == n)
                    break;
            }
            passo(p[i]);
            ++i;
            ++_posicao;
        }
        return situacao == Situacao::andando;
    }
    void concluir() {
        if (situacao == Situacao::andando) {
            situacao = Situacao::fim;
            if (_emTexto || !_fechou || _dados != 1)
                inviavel = true;
        }
    }

    // The envelope copied so far, closed when the walk stopped after the
    // header.
    QByteArray envelopeLido() const {
        if (situacao != Situacao::cabecalhoLido)
            return envelope;
        QByteArray fechado = envelope;
        while (fechado.endsWith(' ') || fechado.endsWith(','))
            fechado.chop(1);
        return fechado.append('}');
    }

    Situacao situacao = Situacao::andando;
    bool inviavel = false;
    QByteArray envelope;
    Trecho cifrado;

private:
    struct Nivel {
        bool objeto;
        bool esperaChave;
        bool cifra; // the root's "cifra" object
        std::string chave;
    };
    static constexpr size_t chaveGuardada = 16; // longer keys are none we look for

    void copiar(char c) {
        envelope.append(c);
        if (!_soCabecalho && envelope.size() > limiteEnvelope)
            situacao = Situacao::excedido;
    }

    void passo(char c) {
        if (_soCabecalho && ++_lidos > limiteEnvelope) {
            situacao = Situacao::excedido;
            return;
        }
        if (_emTexto) {
            passoEmTexto(c);
            return;
        }
        const bool branco = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (branco) {
            if (!_emBranco)
                copiar(' ');
            _emBranco = true;
            return;
        }
        _emBranco = false;
        if (_fechou) {
            // Nothing but blanks may follow the root.
            situacao = Situacao::naoObjeto;
            return;
        }
        if (!_comecou) {
            // A UTF-8 byte-order mark may come first, as the parser allows.
            static constexpr char bom[] = "\xEF\xBB\xBF";
            if (_posicao < 3 && c == bom[_posicao] && envelope.size() == _posicao) {
                envelope.append(c);
                return;
            }
            if (c != '{') {
                situacao = Situacao::naoObjeto;
                return;
            }
            _comecou = true;
        }
        switch (c) {
        case '{':
        case '[': {
            const bool cifra = c == '{' && _pilha.size() == 1 && !_pilha[0].esperaChave &&
                               _pilha[0].chave == "cifra";
            if (cifra && ++_cifras > 1)
                inviavel = true;
            copiar(c);
            _pilha.push_back({c == '{', c == '{', cifra, {}});
            break;
        }
        case '}':
        case ']':
            if (_pilha.size() == 1)
                concluirEscalar();
            if (situacao != Situacao::andando)
                return;
            copiar(c);
            if (_pilha.empty()) {
                inviavel = true;
                break;
            }
            _pilha.pop_back();
            if (_pilha.size() == 1) {
                concluirMembro();
            } else if (_pilha.empty()) {
                _fechou = true;
                if (_soCabecalho)
                    situacao = Situacao::fim;
            }
            break;
        case ',':
            if (_pilha.size() == 1)
                concluirEscalar();
            if (situacao != Situacao::andando)
                return;
            copiar(c);
            if (!_pilha.empty() && _pilha.back().objeto)
                _pilha.back().esperaChave = true;
            break;
        case '"': {
            copiar(c);
            _emTexto = true;
            _escape = false;
            Nivel* topo = _pilha.empty() ? nullptr : &_pilha.back();
            _textoEhChave = topo && topo->objeto && topo->esperaChave;
            _textoEhCifrado = topo && !_textoEhChave && topo->cifra && topo->chave == "dados";
            if (_textoEhChave)
                topo->chave.clear();
            if (_textoEhCifrado) {
                if (++_dados > 1)
                    inviavel = true;
                cifrado.inicio = _posicao + 1;
                _base64 = 0;
                _preenchimento = 0;
                _base64Canonico = true;
            }
            break;
        }
        default: // numbers, true, false, null, ':'
            if (_pilha.size() == 1 && !_pilha[0].esperaChave && c != ':')
                _escalarNaRaiz = true;
            copiar(c);
            break;
        }
    }

    void passoEmTexto(char c) {
        if (_escape) {
            _escape = false;
        } else if (c == '\\') {
            _escape = true;
            if (_textoEhChave || _textoEhCifrado)
                inviavel = true;
        } else if (c == '"') {
            _emTexto = false;
            copiar(c);
            if (_textoEhCifrado) {
                cifrado.fim = _posicao;
                if (!_base64Canonico || _base64 % 4 != 0)
                    inviavel = true;
            }
            if (_textoEhChave) {
                _pilha.back().esperaChave = false;
            } else if (_pilha.size() == 1) {
                concluirMembro();
            }
            return;
        }
        if (_textoEhCifrado) {
            passoBase64(c);
            ++_base64;
            // The ciphertext is not counted against the header's limit.
            if (_soCabecalho)
                --_lidos;
            return;
        }
        if (_textoEhChave && _pilha.back().chave.size() <= chaveGuardada)
            _pilha.back().chave.push_back(c);
        copiar(c);
    }

    static constexpr bool doAlfabeto(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/';
    }
    // 0 for a character of Base64's alphabet, 1 for any other.
    static unsigned char classeBase64(char c) {
        static constexpr std::array<unsigned char, 256> classes = [] {
            std::array<unsigned char, 256> t{};
            for (int b = 0; b < 256; ++b)
                t[size_t(b)] = doAlfabeto(char(b)) ? 0 : 1;
            return t;
        }();
        return classes[static_cast<unsigned char>(c)];
    }
    // Padding only at the end, at most two.
    void passoBase64(char c) {
        if (doAlfabeto(c) ? _preenchimento > 0 : (c != '=' || ++_preenchimento > 2))
            _base64Canonico = false;
    }

    void concluirEscalar() {
        if (_escalarNaRaiz) {
            _escalarNaRaiz = false;
            concluirMembro();
        }
    }

    // A member of the root was read whole.
    void concluirMembro() {
        const std::string& chave = _pilha[0].chave;
        if (chave == "formato")
            _membros |= 1;
        else if (chave == "versao")
            _membros |= 2;
        else if (chave == "cabecalho")
            _membros |= 4;
        if (_soCabecalho && _membros == 7)
            situacao = Situacao::cabecalhoLido;
    }

    bool _soCabecalho;
    qint64 _posicao = 0;
    qint64 _lidos = 0;
    bool _comecou = false, _fechou = false;
    bool _emBranco = false;
    std::vector<Nivel> _pilha;
    bool _emTexto = false, _escape = false;
    bool _textoEhChave = false, _textoEhCifrado = false;
    bool _escalarNaRaiz = false;
    int _membros = 0;
    int _cifras = 0, _dados = 0;
    qint64 _base64 = 0;
    int _preenchimento = 0;
    bool _base64Canonico = true;
};

// Walks `arquivo` from its start until the walk stops.
VarreduraEnvelope varrer(const ArquivoBackup& arquivo, bool soCabecalho) {
    VarreduraEnvelope varredura(soCabecalho);
    const auto leitor = arquivo.abrir();
    std::vector<char> bloco(1 << 16);
    for (;;) {
        const qint64 k = leitor->ler(bloco.data(), static_cast<qint64>(bloco.size()));
        if (k == 0) {
            varredura.concluir();
            break;
        }
        if (!varredura.alimentar(bloco.data(), k))
            break;
    }
    return varredura;
}

// The bytes of a buffer as a stream.
class TextoEmMemoria : public std::streambuf {
public:
    explicit TextoEmMemoria(const QByteArray& texto) {
        char* p = const_cast<char*>(texto.constData());
        setg(p, p, p + texto.size());
    }
};

// The values of the Base64 alphabet's characters; -1 for any other.
constexpr std::array<signed char, 256> valoresBase64 = [] {
    std::array<signed char, 256> v{};
    v.fill(-1);
    const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        v[static_cast<unsigned char>(alfabeto[i])] = static_cast<signed char>(i);
    return v;
}();

} // namespace

bool decodificarBase64(const char* texto, qint64 tamanho, QByteArray& saida) {
    if (tamanho % 4 != 0)
        return false;
    saida.resize(static_cast<qsizetype>(tamanho / 4 * 3));
    auto* o = reinterpret_cast<unsigned char*>(saida.data());
    const auto* p = reinterpret_cast<const unsigned char*>(texto);
    const auto* fim = p + tamanho;
    const auto valor = [](unsigned char c) {
        return valoresBase64[c];
    };
    for (; p < fim; p += 4) {
        const int a = valor(p[0]), b = valor(p[1]), c = valor(p[2]), d = valor(p[3]);
        if ((a | b | c | d) >= 0) {
            *o++ = static_cast<unsigned char>((a << 2) | (b >> 4));
            *o++ = static_cast<unsigned char>((b << 4) | (c >> 2));
            *o++ = static_cast<unsigned char>((c << 6) | d);
            continue;
        }
        // Only the last group may be padded: "xy==" or "xyz=".
        if (p + 4 != fim || a < 0 || b < 0 || p[3] != '=')
            return false;
        *o++ = static_cast<unsigned char>((a << 2) | (b >> 4));
        if (p[2] != '=') {
            if (c < 0)
                return false;
            *o++ = static_cast<unsigned char>((b << 4) | (c >> 2));
        }
    }
    saida.resize(static_cast<qsizetype>(o - reinterpret_cast<unsigned char*>(saida.data())));
    return true;
}

namespace {

// The package's text deciphered a block at a time from the file's Base64,
// read from the file as it goes.
class TextoDecifrado : public std::streambuf {
public:
    static constexpr qint64 bloco = 4 << 14; // Base64 characters

    TextoDecifrado(const ArquivoBackup& arquivo, Trecho base64, const QByteArray& chave,
                   const QByteArray& nonce, const QByteArray& aad)
        : _leitor(arquivo.abrir())
        , _restante(base64.fim - base64.inicio)
        , _gcm(cripto::GcmEmPartes::Sentido::decifrar, chave, nonce, aad) {
        _leitor->posicionar(base64.inicio);
        _base64.resize(bloco);
    }

    // Deciphers the rest, then checks the tag.
    bool concluir(const QByteArray& mac) {
        while (underflow() != traits_type::eof())
            setg(egptr(), egptr(), egptr());
        return !_curto && _gcm.verificar(mac);
    }

    // The next piece of the text into `saida` (its memory reused); false at
    // the end of the ciphertext or where it cannot be read.
    bool proximo(QByteArray& saida) {
        if (_restante <= 0 || _curto)
            return false;
        const qint64 k = std::min(bloco, _restante);
        qint64 lidos = 0;
        while (lidos < k) {
            const qint64 n = _leitor->ler(_base64.data() + lidos, k - lidos);
            if (n == 0) {
                _curto = true; // the file ended early: never a whole text
                return false;
            }
            lidos += n;
        }
        _restante -= k;
        if (!decodificarBase64(_base64.constData(), k, saida) || saida.isEmpty())
            return false; // (checked to be plain Base64 before)
        _gcm.atualizar(saida, saida.data());
        return true;
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (!proximo(_bloco))
            return traits_type::eof();
        setg(_bloco.data(), _bloco.data(), _bloco.data() + _bloco.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::unique_ptr<ArquivoBackup::Leitor> _leitor;
    qint64 _restante;
    bool _curto = false;
    QByteArray _base64;
    cripto::GcmEmPartes _gcm;
    QByteArray _bloco;
};

// The same text deciphered a few pieces ahead of its reader, on a thread of
// its own: the Base64 and the cipher run alongside what reads the text,
// which then takes the pieces in their order. The tag is checked on the
// reader's thread once every piece was deciphered, as `TextoDecifrado`
// checks it.
class TextoDecifradoAdiante : public std::streambuf {
public:
    TextoDecifradoAdiante(const ArquivoBackup& arquivo, Trecho base64, const QByteArray& chave,
                          const QByteArray& nonce, const QByteArray& aad)
        : _texto(arquivo, base64, chave, nonce, aad)
        , _decifrador([this] { decifrar(); }) {}
    ~TextoDecifradoAdiante() override { terminar(); }
    TextoDecifradoAdiante(const TextoDecifradoAdiante&) = delete;
    TextoDecifradoAdiante& operator=(const TextoDecifradoAdiante&) = delete;

    // Takes the rest, then checks the tag; throws what stopped the
    // deciphering (a file that could not be read).
    bool concluir(const QByteArray& mac) {
        while (underflow() != traits_type::eof())
            setg(egptr(), egptr(), egptr());
        terminar();
        if (_falha)
            std::rethrow_exception(_falha);
        return _texto.concluir(mac);
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        std::unique_lock lock(_mutex);
        if (!_lendo.isNull()) {
            _livres.push_back(std::move(_lendo));
            _lendo = QByteArray();
            _mudou.notify_all();
        }
        _mudou.wait(lock, [&] { return !_prontos.empty() || _fim; });
        if (_prontos.empty())
            return traits_type::eof();
        _lendo = std::move(_prontos.front());
        _prontos.pop_front();
        _mudou.notify_all();
        setg(_lendo.data(), _lendo.data(), _lendo.data() + _lendo.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr size_t adiante = 4; // pieces deciphered and not yet read

    void decifrar() {
        const cripto::EstadoDaThreadOpenSsl estado;
        try {
            for (;;) {
                QByteArray peca;
                {
                    std::unique_lock lock(_mutex);
                    _mudou.wait(lock, [&] { return _parar || _prontos.size() < adiante; });
                    if (_parar)
                        break;
                    if (!_livres.empty()) {
                        peca = std::move(_livres.back());
                        _livres.pop_back();
                    }
                }
                if (!_texto.proximo(peca))
                    break;
                const std::lock_guard lock(_mutex);
                _prontos.push_back(std::move(peca));
                _mudou.notify_all();
            }
        } catch (...) {
            _falha = std::current_exception();
        }
        const std::lock_guard lock(_mutex);
        _fim = true;
        _mudou.notify_all();
    }

    // Stops the deciphering thread (where it is) and waits for it.
    void terminar() {
        {
            const std::lock_guard lock(_mutex);
            _parar = true;
            _mudou.notify_all();
        }
        if (_decifrador.joinable())
            _decifrador.join();
    }

    TextoDecifrado _texto; // the deciphering thread's alone until it ends
    std::mutex _mutex;
    std::condition_variable _mudou;
    std::deque<QByteArray> _prontos;
    std::vector<QByteArray> _livres;
    QByteArray _lendo;
    bool _parar = false;
    bool _fim = false;
    std::exception_ptr _falha; // written before `_fim`
    std::thread _decifrador;   // last: starts once the rest is made
};

} // namespace

JsonOrdenado CifraBackup::lerCabecalho(const ArquivoBackup& arquivo) {
    const VarreduraEnvelope v = varrer(arquivo, true);
    if (v.situacao == VarreduraEnvelope::Situacao::naoObjeto ||
        v.situacao == VarreduraEnvelope::Situacao::excedido) {
        falhar(mensagens_backup::naoEhBackup);
    }
    return lerCabecalho(v.envelopeLido());
}

struct BackupCifrado::Estado {
    JsonOrdenado cabecalho;
    ArquivoBackup arquivo;
    Trecho cifrado;
    QByteArray chave, nonce, mac, aad;
    std::optional<QByteArray> texto; // deciphered whole, its tag checked
};

BackupCifrado BackupCifrado::abrir(const QByteArray& arquivo, const QString& senha) {
    return abrir(ArquivoBackup::emMemoria(arquivo), senha);
}

BackupCifrado BackupCifrado::abrir(const ArquivoBackup& arquivo, const QString& senha) {
    auto estado = std::make_shared<Estado>();
    const VarreduraEnvelope v = varrer(arquivo, false);
    if (v.situacao == VarreduraEnvelope::Situacao::naoObjeto ||
        v.situacao == VarreduraEnvelope::Situacao::excedido) {
        falhar(mensagens_backup::naoEhBackup);
    }
    if (v.inviavel) {
        BackupDecifrado d = CifraBackup::decifrarAgora(arquivo.lerTudo(), senha);
        estado->cabecalho = std::move(d.cabecalho);
        estado->texto = std::move(d.dados);
        BackupCifrado b;
        b._estado = std::move(estado);
        return b;
    }
    // The envelope without the ciphertext, checked as the whole one is.
    Envelope e = lerEnvelope(CifraBackup::_envelope(v.envelope));
    estado->chave = cripto::pbkdf2Sha256(senha.toUtf8(), e.sal, e.iteracoes);
    estado->aad = utf8(e.cabecalho.dump());
    estado->cabecalho = std::move(e.cabecalho);
    estado->arquivo = arquivo;
    estado->cifrado = v.cifrado;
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
    TextoDecifradoAdiante buffer(e.arquivo, e.cifrado, e.chave, e.nonce, e.aad);
    std::istream entrada(&buffer);
    ler(entrada);
    return buffer.concluir(e.mac);
}

} // namespace vallora
