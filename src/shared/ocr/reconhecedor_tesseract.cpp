#include "shared/ocr/reconhecedor_tesseract.h"

#include "shared/ocr/imagem_cinza.h"
#include "shared/ocr/linhas_texto.h"
#include "shared/ocr/simbolos_linha.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#include <utility>

namespace vallora {

namespace {

// The width the image is brought to for finding its lines. A crop of the
// framed plate then has characters about 45 pixels high, a whole photo's
// plate 17 to 32; small crops are enlarged at most three times.
constexpr int larguraDeTrabalho = 480;
constexpr double ampliacaoMaxima = 3.0;
// The light is evened out over squares of 21 pixels: wider than any stroke
// of those characters.
constexpr int raioDoFundo = 10;
// At most this many lines are read, the most prominent ones.
constexpr int maximoLinhas = 3;
// Each line goes to the engine 40 pixels high (characters about 28), on a
// white border; a character read again alone goes 28, then 44 pixels high.
constexpr int alturaDaLinha = 40;
constexpr int margemDaLinha = 8;
constexpr int alturasIsoladas[] = {28, 44};

// An image without a line of characters is read whole at this height.
constexpr int alturaDoBloco = 320;
constexpr int larguraMaximaDoBloco = 4000;

// A decoded image and the size of the file's image, upright.
struct ImagemLida {
    QImage imagem;
    QSize original;
};

// Images wider than twice the work width are decoded at a half, a quarter or
// an eighth of their size (JPEG decodes those directly, at a fraction of the
// work), as long as they stay at least the work width wide and 120 pixels
// high: lines are looked for at 480 across, so the finer pixels were only
// averaged away again. A phone's photo is twelve million pixels, the framed
// crop of a 1280 photo about a thousand across.
constexpr int alturaMinimaLida = 120;

int reducaoDeLeitura(QSize original) {
    int reducao = 1;
    while (reducao < 8 && original.width() / (2 * reducao) >= larguraDeTrabalho &&
           original.height() / (2 * reducao) >= alturaMinimaLida) {
        reducao *= 2;
    }
    return reducao;
}

ImagemLida abrirImagem(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ReconhecimentoTextoException(
            QStringLiteral("Não foi possível abrir a imagem: %1").arg(arquivo.errorString()));
    }
    QByteArray bytes = arquivo.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(true);
    ImagemLida r;
    const QSize armazenado = leitor.size();
    if (armazenado.isValid() && !armazenado.isEmpty()) {
        r.original = leitor.transformation().testFlag(QImageIOHandler::TransformationRotate90)
                         ? armazenado.transposed()
                         : armazenado;
        if (const int reducao = reducaoDeLeitura(r.original); reducao > 1) {
            leitor.setScaledSize(QSize(std::max(1, armazenado.width() / reducao),
                                       std::max(1, armazenado.height() / reducao)));
        }
    }
    r.imagem = leitor.read();
    if (r.imagem.isNull()) {
        throw ReconhecimentoTextoException(
            QStringLiteral("Não foi possível ler a imagem: %1").arg(leitor.errorString()));
    }
    if (!r.original.isValid() || r.original.isEmpty()) {
        r.original = r.imagem.size();
    }
    return r;
}

} // namespace

class ReconhecedorTesseract::Motor {
public:
    explicit Motor(const Configuracao& configuracao)
        : _configuracao(configuracao) {
        const QByteArray pasta = configuracao.pastaDados.toLocal8Bit();
        const QByteArray idioma = configuracao.idioma.toLatin1();
        if (_api.Init(pasta.isEmpty() ? nullptr : pasta.constData(), idioma.constData(),
                      tesseract::OEM_LSTM_ONLY) != 0) {
            throw ReconhecimentoTextoException(
                QStringLiteral("O reconhecimento de texto não está disponível (modelo \"%1\").")
                    .arg(configuracao.idioma));
        }
        // Each character's alternatives, as the line's decoding weighed them.
        _api.SetVariable("lstm_choice_mode", "2");
    }

    QList<BlocoTexto> reconhecer(const QString& caminho) {
        // The library spreads parts of its work over OpenMP threads, which
        // spin while they wait; on a busy device that made single reads take
        // seconds. Recognition runs on this worker alone.
        omp_set_max_active_levels(0);

        const ImagemLida lida = abrirImagem(caminho);
        const ImagemCinza cinza = PreparacaoImagem::tonsPeloMaximo(lida.imagem);
        const QSize original = lida.original;
        const double escala =
            std::min(ampliacaoMaxima, static_cast<double>(larguraDeTrabalho) / cinza.largura);
        const ImagemCinza trabalho = PreparacaoImagem::suavizar(
            PreparacaoImagem::escalar(cinza, static_cast<int>(std::lround(cinza.largura * escala)),
                                      static_cast<int>(std::lround(cinza.altura * escala))));
        const ImagemCinza pagina = PreparacaoImagem::normalizarLuz(trabalho, raioDoFundo);
        const Rotulagem tinta = Rotulagem::deTinta(pagina, PreparacaoImagem::limiarOtsu(pagina));
        std::vector<LinhaTexto> linhas = LinhasTexto::achar(tinta, maximoLinhas);
        if (linhas.empty()) {
            return _lerBloco(cinza, original);
        }

        // In reading order, top to bottom.
        std::sort(linhas.begin(), linhas.end(), [](const LinhaTexto& a, const LinhaTexto& b) {
            const auto topo = [](const LinhaTexto& l) {
                return std::min_element(
                           l.pecas.begin(), l.pecas.end(),
                           [](const Componente& x, const Componente& y) { return x.topo < y.topo; })
                    ->topo;
            };
            return topo(a) < topo(b);
        });
        // Scale factors that map the work image's pixels to the file's.
        const double sx = static_cast<double>(original.width()) / pagina.largura;
        const double sy = static_cast<double>(original.height()) / pagina.altura;
        BlocoTexto bloco;
        for (const LinhaTexto& linha : linhas) {
            const auto endireitada =
                LinhaEndireitada::de(pagina, linha, alturaDaLinha, margemDaLinha);
            LinhaReconhecida reconhecida;
            reconhecida.texto = _lerLinha(endireitada, linha, pagina, tinta);
            const QRectF& c = endireitada.caixa;
            reconhecida.caixa = QRect(QPoint(static_cast<int>(std::floor(c.left() * sx)),
                                             static_cast<int>(std::floor(c.top() * sy))),
                                      QPoint(static_cast<int>(std::ceil(c.right() * sx)) - 1,
                                             static_cast<int>(std::ceil(c.bottom() * sy)) - 1))
                                    .intersected(QRect(QPoint(0, 0), original));
            bloco.linhas.append(reconhecida);
        }
        return {bloco};
    }

private:
    void _definirCaracteres(const QString& caracteres) {
        _api.SetVariable("tessedit_char_whitelist", caracteres.toLatin1().constData());
    }

    void _reconhecerImagem(const ImagemCinza& imagem) {
        _api.SetImage(imagem.pixels.data(), imagem.largura, imagem.altura, 1, imagem.largura);
        _api.SetSourceResolution(300);
        if (_api.Recognize(nullptr) != 0) {
            _api.Clear();
            throw ReconhecimentoTextoException(QStringLiteral("O reconhecimento de texto falhou."));
        }
    }

    // The text of one upright line, its look-alike characters checked.
    QString _lerLinha(const LinhaEndireitada& endireitada, const LinhaTexto& linha,
                      const ImagemCinza& pagina, const Rotulagem& tinta) {
        _api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
        _definirCaracteres(_configuracao.caracteres);
        _reconhecerImagem(endireitada.imagem);
        std::vector<SimboloLido> simbolos;
        {
            std::unique_ptr<tesseract::ResultIterator> it(_api.GetIterator());
            if (it && !it->Empty(tesseract::RIL_SYMBOL)) {
                do {
                    std::unique_ptr<char[]> texto(it->GetUTF8Text(tesseract::RIL_SYMBOL));
                    SimboloLido s;
                    s.texto = texto ? QString::fromUtf8(texto.get()) : QString();
                    int topo = 0, direita = 0, base = 0;
                    it->BoundingBox(tesseract::RIL_SYMBOL, &s.esquerda, &topo, &direita, &base);
                    s.direita = direita - 1; // the library's right edge is exclusive
                    s.comecaPalavra = it->IsAtBeginningOf(tesseract::RIL_WORD);
                    tesseract::ChoiceIterator escolha(*it);
                    do {
                        if (const char* t = escolha.GetUTF8Text()) {
                            s.alternativas.emplace_back(QString::fromUtf8(t), escolha.Confidence());
                        }
                    } while (escolha.Next());
                    simbolos.push_back(s);
                } while (it->Next(tesseract::RIL_SYMBOL));
            }
        }
        _api.Clear();

        simbolos = SimbolosLinha::semDuplicados(std::move(simbolos));
        QString texto;
        for (const SimboloLido& s : simbolos) {
            if (s.comecaPalavra && !texto.isEmpty()) {
                texto += u' ';
            }
            texto += _conferir(s, endireitada, linha, pagina, tinta);
        }
        return texto;
    }

    // A digit of a group of look-alikes, read again alone among its group;
    // any other character in doubt, read again alone among its close
    // alternatives.
    QString _conferir(const SimboloLido& s, const LinhaEndireitada& endireitada,
                      const LinhaTexto& linha, const ImagemCinza& pagina, const Rotulagem& tinta) {
        const QString* grupo = SimbolosLinha::grupoAConferir(s, _configuracao.semelhantes);
        const QString duvida =
            grupo ? QString() : SimbolosLinha::emDuvida(s, _configuracao.semelhantes);
        if (!grupo && duvida.isEmpty()) {
            return s.texto;
        }
        // The pieces of the line whose middle falls within the character.
        std::vector<Componente> pecas;
        for (size_t i = 0; i < linha.pecas.size(); ++i) {
            const double meio = (endireitada.faixas[i].first + endireitada.faixas[i].second) / 2;
            if (meio >= s.esquerda && meio <= s.direita + 1) {
                pecas.push_back(linha.pecas[i]);
            }
        }
        if (pecas.empty()) {
            return s.texto;
        }
        _api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
        _definirCaracteres(grupo ? *grupo : duvida);
        // Thin glyphs (I) answer best small, round ones (O) large: the first
        // size that gives an answer decides.
        QString sozinho;
        for (const int altura : alturasIsoladas) {
            _reconhecerImagem(isolarPecas(pagina, tinta, pecas, altura));
            std::unique_ptr<char[]> lido(_api.GetUTF8Text());
            _api.Clear();
            sozinho = lido ? QString::fromUtf8(lido.get()).trimmed() : QString();
            if (sozinho.size() == 1) {
                break;
            }
        }
        return grupo ? SimbolosLinha::decidir(s, *grupo, sozinho)
                     : SimbolosLinha::decidirDuvida(s, duvida, sozinho);
    }

    // The whole image as one block, for images without a line of characters.
    QList<BlocoTexto> _lerBloco(const ImagemCinza& cinza, QSize original) {
        // A long thin image is not stretched beyond a sane width.
        const double escala = std::min(static_cast<double>(alturaDoBloco) / cinza.altura,
                                       static_cast<double>(larguraMaximaDoBloco) / cinza.largura);
        const ImagemCinza imagem =
            PreparacaoImagem::escalar(cinza, static_cast<int>(std::lround(cinza.largura * escala)),
                                      static_cast<int>(std::lround(cinza.altura * escala)));
        // A framed plate is one block of one or two lines; the page layout
        // analysis tends to take its large characters for a picture.
        _api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
        _definirCaracteres(_configuracao.caracteres);
        _reconhecerImagem(imagem);
        QList<BlocoTexto> blocos =
            _coletar(static_cast<double>(imagem.largura) / original.width(),
                     static_cast<double>(imagem.altura) / original.height());
        _api.Clear();
        return blocos;
    }

    QList<BlocoTexto> _coletar(double escalaX, double escalaY) {
        QList<BlocoTexto> blocos;
        std::unique_ptr<tesseract::ResultIterator> it(_api.GetIterator());
        if (!it || it->Empty(tesseract::RIL_TEXTLINE)) {
            return blocos;
        }
        const auto emX = [escalaX](int v) {
            return static_cast<int>(std::lround(v / escalaX));
        };
        const auto emY = [escalaY](int v) {
            return static_cast<int>(std::lround(v / escalaY));
        };
        do {
            if (blocos.isEmpty() || it->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
                blocos.append(BlocoTexto{});
            }
            std::unique_ptr<char[]> texto(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            int esquerda = 0, topo = 0, direita = 0, base = 0;
            it->BoundingBox(tesseract::RIL_TEXTLINE, &esquerda, &topo, &direita, &base);
            LinhaReconhecida linha;
            linha.texto = texto ? QString::fromUtf8(texto.get()).trimmed() : QString();
            linha.caixa =
                QRect(QPoint(emX(esquerda), emY(topo)), QPoint(emX(direita) - 1, emY(base) - 1));
            blocos.last().linhas.append(linha);
        } while (it->Next(tesseract::RIL_TEXTLINE));
        return blocos;
    }

    Configuracao _configuracao;
    tesseract::TessBaseAPI _api;
};

ReconhecedorTesseract::ReconhecedorTesseract()
    : ReconhecedorTesseract(Configuracao{}) {}

ReconhecedorTesseract::ReconhecedorTesseract(Configuracao configuracao)
    : _configuracao(std::move(configuracao))
    , _ociosos(std::make_shared<Ociosos>()) {
    // The library's messages go to a file named by a setting shared by every
    // engine of the process: it is set once, before any engine runs.
    static const bool silencioso = [] {
        tesseract::TessBaseAPI api;
        return api.SetVariable("debug_file", "/dev/null");
    }();
    Q_UNUSED(silencioso);
}

ReconhecedorTesseract::~ReconhecedorTesseract() = default;

int ReconhecedorTesseract::motoresOciosos() const {
    const std::lock_guard trava(_ociosos->trava);
    return static_cast<int>(_ociosos->motores.size());
}

QFuture<QList<BlocoTexto>> ReconhecedorTesseract::processar(const QString& caminho) {
    std::shared_ptr<Motor> motor;
    {
        const std::lock_guard trava(_ociosos->trava);
        if (!_ociosos->motores.empty()) {
            motor = std::move(_ociosos->motores.back());
            _ociosos->motores.pop_back();
        }
    }
    return QtConcurrent::run([motor = std::move(motor), caminho, configuracao = _configuracao,
                              ociosos = _ociosos]() mutable {
        if (!motor) {
            motor = std::make_shared<Motor>(configuracao);
        }
        QList<BlocoTexto> blocos = motor->reconhecer(caminho);
        const std::lock_guard trava(ociosos->trava);
        if (ociosos->motores.size() < maximoOciosos) {
            ociosos->motores.push_back(std::move(motor));
        }
        return blocos;
    });
}

} // namespace vallora
