/*
 * Builds the modal "next level" dialog: a fixed 164×132 grey window with a lazily loaded image
 * above one default button that accepts the dialog. Both images are fetched at the screen's pixel
 * ratio, and bouton_ok exposes the button.
 */
#include "Suivant.h"

#include <QScreen>

#include "plateforme/bouton_image.h"
#include "plateforme/image_etiree.h"
#include "ressources/images.h"

Tfenetre_suivant::Tfenetre_suivant(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fenetre_suivant"));
  setModal(true);
  setFixedSize(164, 132);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  f.setBold(true);
  setFont(f);

  // screen() can be null before the dialog is placed on a screen, so the ratio falls back to 1.
  const qreal rapport = screen() != nullptr ? screen()->devicePixelRatio() : 1.0;
  auto* image = new veltor::plateforme::image_etiree(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setAccessibleName(QStringLiteral("Bravo"));
  image->setGeometry(0, 0, 164, 100);
  // Chargée à la première peinture : la fenêtre est créée au démarrage, montrée bien plus tard.
  image->definir_image_a_la_demande(
      [rapport] { return veltor::ressources::image(QStringLiteral("bravo"), rapport); });
  image->setEnabled(false);

  OKBtn_ = new veltor::plateforme::bouton_image(
      QStringLiteral("Niveau suivant"), veltor::ressources::image(QStringLiteral("ok"), rapport),
      this);
  OKBtn_->setObjectName(QStringLiteral("OKBtn"));
  OKBtn_->setGeometry(0, 104, 164, 27);
  // As default and auto-default button, Enter presses it.
  OKBtn_->setDefault(true);
  OKBtn_->setAutoDefault(true);
  // A click ends the dialog with QDialog::Accepted.
  connect(OKBtn_, &QPushButton::clicked, this, &QDialog::accept);
  OKBtn_->setFocus();
}

QPushButton* Tfenetre_suivant::bouton_ok() const { return OKBtn_; }
