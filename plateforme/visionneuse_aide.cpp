#include "plateforme/visionneuse_aide.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plateforme/cadre_fenetre.h"
#include "plateforme/fichier_ordinaire.h"

namespace veltor::plateforme {

namespace {

// Au-delà, la mise en page de QTextDocument ne finit plus (son temps double à chaque table
// imbriquée, et toute imbrication profonde devient quadratique), ou déborde la pile.
constexpr int tables_imbriquees_au_plus = 8;
constexpr int elements_imbriques_au_plus = 256;
// Le coût de mise en page d'une page, en octets de texte à plat : le texte d'une cellule est
// mis en page deux fois par table qui l'entoure (une fois pour mesurer les colonnes, une fois
// pour de bon), et chaque cellule coûte à elle seule autant qu'une ligne de texte. Une page de
// 256 Kio de texte à plat (quinze fois l'aide du jeu) s'ouvre en quelques centaines de
// millisecondes et quelques dizaines de Mio ; au-delà, une seule table de 24 000 cellules
// gelait la fenêtre plus d'une minute.
constexpr std::uint64_t cout_de_mise_en_page_au_plus = 256 * 1024;
constexpr std::uint64_t cout_d_une_cellule = 128;
// Ce qu'une page peut charger d'images et de feuilles de style, en tout.
constexpr std::size_t ressources_au_plus = 16 * 1024 * 1024;
// Ce que ses images peuvent occuper une fois décodées, en pixels de quatre octets : une image
// de quelques kilo-octets peut en annoncer des milliards. Compté sur l'en-tête, avant de
// décoder.
constexpr qint64 pixels_par_image_au_plus = 2048 * 2048;
constexpr qint64 pixels_au_plus = 2 * pixels_par_image_au_plus;

// Ce que montre une image refusée : un carré vide et transparent. Une image nulle ne suffit
// pas : QTextDocument chargerait alors lui-même le fichier nommé par la page, sans aucune de
// nos bornes.
QImage image_refusee() {
  QImage vide(1, 1, QImage::Format_ARGB32_Premultiplied);
  vide.fill(Qt::transparent);
  return vide;
}

// Les éléments sans fin (<br>) ou dont la fin se sous-entend (<p>, <li>...) : ils ne
// comptent pas dans l'imbrication, sans quoi une page correcte mais peu soignée passerait
// pour profonde.
bool sans_fin_obligatoire(std::string_view nom) {
  static constexpr std::array<std::string_view, 27> noms = {
      "area", "base",  "br",     "col",   "embed", "hr",    "img",    "input",    "link",
      "meta", "param", "source", "track", "wbr",   "p",     "li",     "dt",       "dd",
      "td",   "th",    "tr",     "thead", "tbody", "tfoot", "option", "colgroup", "html"};
  return std::find(noms.begin(), noms.end(), nom) != noms.end() || nom == "head" || nom == "body" ||
         nom == "!doctype";
}

// Vrai si la page reste dans les profondeurs et le coût de mise en page que la visionneuse
// supporte. Une lecture des balises seulement, qui ne juge pas du reste du HTML :
// QTextDocument s'en charge.
bool mise_en_page_bornee(std::string_view html) {
  int elements = 0, tables = 0;
  std::uint64_t cout = 0;
  // Le texte est compté jusqu'à `compte_jusqu_a`, au poids de la profondeur des tables qui
  // l'entourent ; les balises elles-mêmes ne comptent pas.
  std::size_t compte_jusqu_a = 0;
  const auto compter_jusqu_a = [&](std::size_t position) {
    if (position > compte_jusqu_a)
      cout += static_cast<std::uint64_t>(position - compte_jusqu_a) << tables;
    compte_jusqu_a = std::max(compte_jusqu_a, position);
  };
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    compter_jusqu_a(i);
    if (html.substr(i, 4) == "<!--") {
      const std::size_t fin = html.find("-->", i + 4);
      if (fin == std::string_view::npos) return cout <= cout_de_mise_en_page_au_plus;
      i = compte_jusqu_a = fin + 3;
      continue;
    }
    ++i;
    const bool fermante = i < html.size() && html[i] == '/';
    if (fermante) ++i;
    std::string nom;
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '!'))
      nom.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++]))));
    // Un « < » qui n'ouvre pas de balise (« a < b ») est du texte.
    if (nom.empty()) continue;
    const std::size_t fin = html.find('>', i);
    const bool auto_fermee = fin != std::string_view::npos && fin > i && html[fin - 1] == '/';
    if (nom == "table") tables += fermante ? -1 : 1;
    if (!sans_fin_obligatoire(nom) && !auto_fermee) elements += fermante ? -1 : 1;
    tables = std::max(tables, 0);
    elements = std::max(elements, 0);
    if ((nom == "td" || nom == "th") && !fermante && tables > 0)
      cout += cout_d_une_cellule << (tables - 1);
    if (tables > tables_imbriquees_au_plus || elements > elements_imbriques_au_plus ||
        cout > cout_de_mise_en_page_au_plus)
      return false;
    // La suite après la balise : un « < » entre ses guillemets n'en ouvre pas une autre.
    i = compte_jusqu_a = fin == std::string_view::npos ? html.size() : fin + 1;
  }
  compter_jusqu_a(html.size());
  return cout <= cout_de_mise_en_page_au_plus;
}

}  // namespace

// Le navigateur ne voit de l'aide que son dossier, comme s'il était la racine : l'aide est
// « file:///Veltor95.html », ses images « file:///image.png ». Tout le reste (un autre dossier,
// /dev/zero, un autre schéma) ne charge rien. Les fichiers se lisent par leur chemin en
// octets, que le nom du dossier soit de l'UTF-8 ou non.
class navigateur_de_l_aide : public QTextBrowser {
 public:
  navigateur_de_l_aide(const std::filesystem::path& fichier, QWidget* parent)
      : QTextBrowser(parent),
        dossier_(fichier.has_parent_path() ? fichier.parent_path() : std::filesystem::path(".")),
        adresse_(
            QUrl(QStringLiteral("file:///") + QString::fromUtf8(fichier.filename().string()))) {}

  const QUrl& adresse() const { return adresse_; }

  // La page elle-même, telle que la visionneuse la montrerait, ou rien.
  std::optional<QByteArray> lire_page(const QUrl& url) {
    auto contenu = lire(url);
    if (!contenu || !mise_en_page_bornee(*contenu)) return std::nullopt;
    return QByteArray::fromStdString(*contenu);
  }

 protected:
  // Un refus rend un contenu vide, pas un QVariant nul : sur un nul, QTextDocument lirait le
  // fichier lui-même, sans borne. Une image est décodée ici, bornée, et une image refusée
  // est un carré vide (voir image_refusee).
  QVariant loadResource(int type, const QUrl& url) override {
    if (type == QTextDocument::HtmlResource) {
      ressources_lues_ = 0;
      pixels_decodes_ = 0;
      return lire_page(url).value_or(QByteArray());
    }
    auto contenu = lire(url);
    const bool dans_le_budget = contenu && ressources_lues_ + contenu->size() <= ressources_au_plus;
    if (dans_le_budget) ressources_lues_ += contenu->size();
    if (type == QTextDocument::ImageResource) {
      if (!dans_le_budget) return image_refusee();
      return decoder_image(QByteArray::fromStdString(*contenu));
    }
    return dans_le_budget ? QByteArray::fromStdString(*contenu) : QByteArray();
  }

 private:
  // L'image décodée si son en-tête annonce une taille dans les bornes de la page ; sinon,
  // ou si elle ne se décode pas, le carré vide.
  QImage decoder_image(const QByteArray& octets) {
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    const QSize taille = lecteur.size();
    const qint64 pixels = qint64(taille.width()) * taille.height();
    if (!taille.isValid() || pixels <= 0 || pixels > pixels_par_image_au_plus ||
        pixels_decodes_ + pixels > pixels_au_plus)
      return image_refusee();
    pixels_decodes_ += pixels;
    QImage image = lecteur.read();
    return image.isNull() ? image_refusee() : image;
  }

  std::optional<std::string> lire(const QUrl& url) const {
    if (!url.isLocalFile()) return std::nullopt;
    const QString chemin = QDir::cleanPath(url.toLocalFile());
    if (!chemin.startsWith(QLatin1Char('/'))) return std::nullopt;
    const QString nom = chemin.mid(1);
    if (nom.isEmpty() || nom.contains(QLatin1Char('/'))) return std::nullopt;
    // Un lien, même vers un fichier du dossier, est refusé : il mène où il veut.
    int erreur = 0;
    return lire_fichier_ordinaire(dossier_ / QFile::encodeName(nom).toStdString(),
                                  visionneuse_aide::taille_au_plus, erreur, AT_FDCWD,
                                  liens::refuses);
  }

  std::filesystem::path dossier_;
  QUrl adresse_;
  std::size_t ressources_lues_ = 0;
  qint64 pixels_decodes_ = 0;
};

visionneuse_aide::visionneuse_aide(const std::filesystem::path& fichier, QWidget* proprietaire)
    : QWidget(proprietaire, Qt::Window), navigateur_(new navigateur_de_l_aide(fichier, this)) {
  setWindowTitle(QStringLiteral("Aide de VELTOR95"));
  navigateur_->setOpenExternalLinks(true);
  // Le texte de l'aide en 13 pixels, plus lisible que la petite police des boîtes de
  // message.
  QFont police(QStringLiteral("MS Sans Serif"));
  police.setPixelSize(13);
  navigateur_->setFont(police);
  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->addWidget(navigateur_);
  resize(640, 480);
  // Échap la ferme, comme la touche de fermeture d'un gestionnaire de fenêtres : sous un
  // compositeur qui n'en offre pas, c'est le seul moyen du clavier.
  auto* fermer = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  fermer->setContext(Qt::WindowShortcut);
  connect(fermer, &QShortcut::activated, this, &QWidget::close);
}

visionneuse_aide::visionneuse_aide(const QString& fichier, QWidget* proprietaire)
    : visionneuse_aide(std::filesystem::path(QFile::encodeName(fichier).toStdString()),
                       proprietaire) {}

QSize visionneuse_aide::taille_du_sommaire() const {
  // La page de sommaire va du haut du fichier au premier filet horizontal.
  // La copie a le navigateur pour parent : ses images passent par lui, bornées à son dossier.
  // Sans parent, QTextDocument lirait lui-même, sans borne, ce que la page demande.
  const std::unique_ptr<QTextDocument> sommaire(navigateur_->document()->clone(navigateur_));
  for (QTextBlock bloc = sommaire->begin(); bloc.isValid(); bloc = bloc.next()) {
    if (bloc.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
      QTextCursor curseur(sommaire.get());
      curseur.setPosition(bloc.position());
      curseur.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      curseur.removeSelectedText();
      break;
    }
  }
  sommaire->setTextWidth(-1);  // sans coupure : la plus longue ligne donne la largeur
  const qreal largeur = sommaire->idealWidth() + 2 * sommaire->documentMargin();
  sommaire->setTextWidth(largeur);
  const qreal hauteur = sommaire->size().height();

  // Le cadre du navigateur, et sa barre de défilement : le reste de l'aide est dessous.
  const int cadre = 2 * navigateur_->frameWidth();
  QSize taille(static_cast<int>(std::ceil(largeur)) + cadre +
                   navigateur_->verticalScrollBar()->sizeHint().width(),
               static_cast<int>(std::ceil(hauteur)) + cadre);
  const QScreen* ecran =
      parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (ecran != nullptr) {
    const QSize dispo = ecran->availableGeometry().size() * 9 / 10;
    taille = taille.boundedTo(dispo);
  }
  return taille;
}

void visionneuse_aide::placer_a_cote_du_jeu() {
  if (!fenetres_placables()) return;
  QWidget* jeu = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const QScreen* ecran = jeu != nullptr ? jeu->screen() : QGuiApplication::primaryScreen();
  if (ecran == nullptr) return;
  const QRect dispo = ecran->availableGeometry();
  const QRect moi = cadre_en(this, QPoint());
  if (jeu != nullptr && jeu->isVisible()) {
    const QRect j = jeu->frameGeometry();
    // Le haut aligné sur celui du jeu, sans déborder en bas de l'écran.
    const int y = std::max(dispo.top(), std::min(j.top(), dispo.bottom() + 1 - moi.height()));
    if (j.right() + moi.width() <= dispo.right()) {
      placer_cadre(this, QPoint(j.right() + 1, y));
      return;
    }
    if (j.left() - moi.width() >= dispo.left()) {
      placer_cadre(this, QPoint(j.left() - moi.width(), y));
      return;
    }
  }
  placer_cadre(this, QPoint(dispo.x() + (dispo.width() - moi.width()) / 2,
                            dispo.y() + (dispo.height() - moi.height()) / 2));
}

bool visionneuse_aide::montrer_sommaire() {
  // QTextBrowser montre une page vide sans rien dire quand il ne peut lire : on vérifie avant.
  const QUrl adresse = navigateur_->adresse();
  if (!navigateur_->lire_page(adresse)) return false;

  // Par son adresse, pour que les liens vers les autres pages et les images de l'aide marchent.
  // La même adresse n'est pas relue par setSource : reload() relit le fichier, peut-être changé.
  if (navigateur_->source() == adresse)
    navigateur_->reload();
  else
    navigateur_->setSource(adresse);
  navigateur_->clearHistory();
  if (!isVisible()) {
    resize(taille_du_sommaire());
    placer_a_cote_du_jeu();
  }
  show();
  raise();
  activateWindow();
  // Le sommaire est l'ancre « sommaire » s'il y en a une, sinon le haut du fichier ; une fois
  // la fenêtre montrée, pour que la page soit mise en page à sa largeur.
  navigateur_->verticalScrollBar()->setValue(0);
  navigateur_->scrollToAnchor(QStringLiteral("sommaire"));
  return true;
}

}  // namespace veltor::plateforme
