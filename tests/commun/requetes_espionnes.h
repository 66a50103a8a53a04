// Le seul faux des requêtes qui enregistre, partagé par les tests des règles, des parties
// sauvegardées et des dialogues : les corps sans fenêtre (historique tenu pour de bon, cases
// vidées, fin du jeu marquée), qui notent en plus chaque requête reçue, dans l'ordre, et chaque
// liste de cases à effacer telle que les règles l'ont remplie.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jeu/etat_du_jeu.h"
#include "jeu/requetes_sans_fenetre.h"

namespace veltor::essais {

class requetes_espionnes : public requetes_sans_fenetre {
 public:
  explicit requetes_espionnes(etat_du_jeu& etat) : requetes_sans_fenetre(etat), etat_(etat) {}

  // Les noms notés : memoriser_historique, vider, ajouter, animer, repeindre, effacer,
  // redessiner_plateau, son_niveau, « fenetre_suivant <légende> », fenetre_fin, terminer.
  std::vector<std::string> journal;
  std::vector<std::vector<case_a_effacer>> listes_a_effacer;

  std::size_t nombre_de(std::string_view nom) const {
    std::size_t n = 0;
    for (const auto& l : journal) n += l == nom;
    return n;
  }
  void oublier() {
    journal.clear();
    listes_a_effacer.clear();
  }

  void memoriser_historique() override {
    journal.emplace_back("memoriser_historique");
    requetes_sans_fenetre::memoriser_historique();
  }
  void vider_liste_des_deplacements() override { journal.emplace_back("vider"); }
  void ajouter_deplacement(lieu, lieu) override { journal.emplace_back("ajouter"); }
  void animer_deplacements() override { journal.emplace_back("animer"); }
  void repeindre_en_attente() override { journal.emplace_back("repeindre"); }
  void effacer_cases() override {
    listes_a_effacer.emplace_back(etat_.cases_a_effacer + 1,
                                  etat_.cases_a_effacer + 1 + etat_.nombre_a_effacer);
    journal.emplace_back("effacer");
    requetes_sans_fenetre::effacer_cases();
  }
  void redessiner_plateau() override { journal.emplace_back("redessiner_plateau"); }
  void jouer_son_niveau() override { journal.emplace_back("son_niveau"); }
  void montrer_fenetre_suivant(const std::string& legende) override {
    journal.push_back("fenetre_suivant " + legende);
  }
  void montrer_fenetre_fin() override { journal.emplace_back("fenetre_fin"); }
  void terminer_programme() override {
    journal.emplace_back("terminer");
    requetes_sans_fenetre::terminer_programme();
  }

 private:
  const etat_du_jeu& etat_;
};

}  // namespace veltor::essais
