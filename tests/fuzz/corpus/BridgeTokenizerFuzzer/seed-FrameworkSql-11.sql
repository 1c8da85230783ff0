SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, 
NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL