#include "plateforme/visionneuse_aide.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "plateforme/cadre_fenetre.h"

namespace veltor::plateforme {

visionneuse_aide::visionneuse_aide(const QString& fichier, QWidget* proprietaire)
    : QWidget(proprietaire, Qt::Window), fichier_(fichier), navigateur_(new QTextBrowser(this)) {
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
}

QSize visionneuse_aide::taille_du_sommaire() const {
  // La page de sommaire va du haut du fichier au premier filet horizontal.
  const std::unique_ptr<QTextDocument> sommaire(navigateur_->document()->clone());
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
  QFile fichier(fichier_);
  if (!QFileInfo(fichier_).isFile() || !fichier.open(QIODevice::ReadOnly)) return false;
  fichier.close();

  // Par son adresse, pour que les liens vers les autres pages et les images de l'aide marchent.
  // La même adresse n'est pas relue par setSource : reload() relit le fichier, peut-être changé.
  const QUrl adresse = QUrl::fromLocalFile(QFileInfo(fichier_).absoluteFilePath());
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
