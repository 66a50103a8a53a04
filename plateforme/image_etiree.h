// Un contrôle image : il montre sa propre copie d'une image, étirée sur ses bornes ;
// désactivé, il laisse passer les appuis de la souris au panneau qui est dessous.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace veltor::plateforme {

class image_etiree : public QWidget {
  Q_OBJECT
 public:
  explicit image_etiree(QWidget* parent = nullptr);

  // Copie le contenu de l'image (pas de partage avec la source).
  void definir_image(const QPixmap& image);
  // L'image ne sera demandée à `source` qu'au premier besoin (peinture ou image()) : une
  // fenêtre créée au démarrage mais montrée bien plus tard ne la charge pas d'avance.
  void definir_image_a_la_demande(std::function<QPixmap()> source);
  const QPixmap& image() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void definir_opacite();

  mutable QPixmap image_;
  mutable std::function<QPixmap()> source_;
};

}  // namespace veltor::plateforme
