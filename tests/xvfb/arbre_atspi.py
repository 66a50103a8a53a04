#!/usr/bin/python3
# L'arbre d'accessibilité du jeu tel qu'un lecteur d'écran le lit sur le bus AT-SPI : il
# l'écrit en entier (rôle, nom, description, actions), vérifie que chaque objet a un nom et
# que les paniers disent leur contenu, puis tape la touche 1 et attend que le panier 1 et la
# ligne du haut annoncent leur nouvelle description.
#   arbre_atspi.py FICHIER_DE_L_ARBRE
import subprocess
import sys

import pyatspi
from gi.repository import GLib

LEGENDE = "VELTOR95  1.0 Pour Windows 95/98/NT"
echecs = []


def verifier(condition, message):
    if not condition:
        echecs.append(message)


def trouver_le_cadre():
    bureau = pyatspi.Registry.getDesktop(0)
    for application in bureau:
        if application is None:
            continue
        for fenetre in application:
            if fenetre is not None and fenetre.name == LEGENDE:
                return application, fenetre
    return None, None


def actions_de(objet):
    try:
        a = objet.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def ecrire(objet, profondeur, lignes, objets):
    role = objet.getRoleName()
    etats = objet.getState()
    marques = []
    if etats.contains(pyatspi.STATE_CHECKED):
        marques.append("enfoncé")
    if not etats.contains(pyatspi.STATE_ENABLED):
        marques.append("désactivé")
    if not etats.contains(pyatspi.STATE_SHOWING):
        marques.append("caché")
    ligne = "  " * profondeur + f"[{role}] « {objet.name} »"
    if objet.description:
        ligne += f" : {objet.description}"
    if marques:
        ligne += " (" + ", ".join(marques) + ")"
    actions = actions_de(objet)
    if actions:
        ligne += " {actions : " + ", ".join(actions) + "}"
    lignes.append(ligne)
    objets.append(objet)
    for enfant in objet:
        if enfant is not None:
            ecrire(enfant, profondeur + 1, lignes, objets)


def arbre():
    application, cadre = trouver_le_cadre()
    lignes, objets = [], []
    ecrire(cadre, 0, lignes, objets)
    return application, cadre, lignes, objets


def principal(fichier):
    application = cadre = None
    for _ in range(100):
        application, cadre = trouver_le_cadre()
        if cadre is not None:
            break
        GLib.usleep(100000)
    if cadre is None:
        print("ÉCHEC : la fenêtre principale n'est pas sur le bus AT-SPI", file=sys.stderr)
        return 1

    _, cadre, lignes, objets = arbre()
    verifier(cadre.getRoleName() == "frame", f"la fenêtre est un {cadre.getRoleName()}, pas un cadre")
    for objet, ligne in zip(objets, lignes):
        verifier(objet.name != "", f"objet sans nom : {ligne.strip()}")
    par_nom = {o.name: o for o in objets}
    for nom in ["Ouvrir un niveau", "Enregistrer le niveau actuel", "Revenir un coup en arrière",
                "Recommencer le niveau en cours", "Mode Graphique/Simplifié", "Son OUI/NON", "Aide",
                "A propos...", "Vitesse du jeu", "Quitter le jeu",
                "Retourner le panier 1 de haut en bas", "Retourner le panier 1 de gauche à droite",
                "Retourner le panier 2 de haut en bas", "Retourner le panier 2 de gauche à droite",
                "Retourner le panier 3 de haut en bas", "Retourner le panier 3 de gauche à droite",
                "Panier 1", "Panier 2", "Panier 3", "Ligne du haut", "Niveau 1"]:
        verifier(nom in par_nom, f"pas d'objet nommé « {nom} »")
    verifier(par_nom.get("Panier 1") is not None and par_nom["Panier 1"].description ==
             "Rangées 1 à 4 vides. Rangée 5 : bleu, vert, vide, vide, vide.",
             "le panier 1 ne dit pas son contenu")
    verifier(par_nom.get("Panier 1") is not None and par_nom["Panier 1"].childCount == 0,
             "le panier 1 a des enfants")
    verifier(len(objets) < 40, f"{len(objets)} objets : les cases sont-elles dans l'arbre ?")

    # Un coup au clavier : les descriptions changées arrivent par le bus.
    recus = []

    def noter(evenement):
        recus.append((evenement.source.name, evenement.source.description))

    boucle = GLib.MainLoop()
    pyatspi.Registry.registerEventListener(noter, "object:property-change:accessible-description")

    def taper(touche):
        fenetre_x = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^VELTOR95  1"],
                                   capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", fenetre_x, "key", touche], check=True)

    def attendre(millisecondes):
        GLib.timeout_add(millisecondes, boucle.quit)
        boucle.run()

    GLib.timeout_add(300, lambda: taper("1"))
    attendre(2500)
    verifier(recus.count(("Panier 1", "Vide.")) == 1,
             f"le panier 1 n'a pas annoncé son changement une fois : {recus}")
    verifier(recus.count(("Ligne du haut", "bleu, vert, vide, vide, vide.")) == 1,
             f"la ligne du haut n'a pas annoncé son changement une fois : {recus}")
    verifier(not any(nom == "Panier 2" for nom, _ in recus), f"le panier 2 inchangé annoncé : {recus}")
    _, _, lignes_apres, _ = arbre()

    # L'indice, dit en toutes lettres par la description de la fenêtre.
    avant_l_indice = len(recus)
    GLib.timeout_add(100, lambda: taper("i"))
    attendre(2500)
    indice = recus[avant_l_indice:]
    verifier((LEGENDE, "Indice : le panier 2 ; ce coup finit le niveau.") in indice,
             f"l'indice n'a pas été dit : {indice}")
    pyatspi.Registry.deregisterEventListener(noter, "object:property-change:accessible-description")

    # Le dialogue de sauvegarde, ouvert au clavier : ses six emplacements nommés.
    taper("ctrl+s")
    GLib.usleep(1000000)
    dialogue = None
    for fenetre in application:
        if fenetre is not None and fenetre.name == "Sauver la partie en cours...":
            dialogue = fenetre
    lignes_du_dialogue, objets_du_dialogue = [], []
    if dialogue is None:
        verifier(False, "le dialogue de sauvegarde n'est pas sur le bus")
    else:
        ecrire(dialogue, 0, lignes_du_dialogue, objets_du_dialogue)
        noms = [o.name for o in objets_du_dialogue]
        for k in range(1, 7):
            verifier(f"Emplacement {k} : vide" in noms, f"pas d'« Emplacement {k} : vide » : {noms}")
    subprocess.run(["xdotool", "key", "Return"], check=True)
    with open(fichier, "w", encoding="utf-8") as f:
        f.write("# Au départ du niveau 1\n")
        f.write("\n".join(lignes) + "\n\n")
        f.write("# Événements reçus après la touche 1 (object:property-change:accessible-description)\n")
        for nom, description in recus[:avant_l_indice]:
            f.write(f"« {nom} » : {description}\n")
        f.write("\n# Après la touche 1\n")
        f.write("\n".join(lignes_apres) + "\n")
        f.write("\n# Événements reçus après la touche I (l'indice)\n")
        for nom, description in indice:
            f.write(f"« {nom} » : {description}\n")
        f.write("\n# Le dialogue de sauvegarde, ouvert par Ctrl+S (sans fichier VELTOR.CFG)\n")
        f.write("\n".join(lignes_du_dialogue) + "\n")
    for e in echecs:
        print("ÉCHEC : " + e, file=sys.stderr)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(principal(sys.argv[1]))
