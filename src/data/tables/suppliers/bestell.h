#pragma once

#include "data/tables/suppliers/order_line_fields.h"

/// The lenses ordered for one pair of spectacles. A leading or trailing r is the right lens, l the left.
struct Bestell : OrderLineFields {
  TABLE(Bestell, "bestell");
  INT_FIELD(brille, 1);  // pair 1 or 2
  TEXT_FIELD(kommnr, 20);  // commission number
  TEXT_FIELD(kommtext, 30);  // commission text
  INT_FIELD(kommart, 1);  // what is sent as commission: 1 text, 2 number, 3 nothing
  BOOL_FIELD(ordernow);  // belongs to the electronic order being prepared
  TEXT_FIELD(orderedby, 64);  // the workstation whose electronic order marked it
  BOOL_FIELD(tracer);  // a traced shape goes with the order
  MEMO_FIELD(formdaten);  // the frame's shape

  TEXT_FIELD(rlieferant, 30);  // supplier's short name
  TEXT_FIELD(llieferant, 30);
  BOOL_FIELD(rglas);  // the lens is ordered
  BOOL_FIELD(lglas);
  TEXT_FIELD(rglascode, 10);  // its code in the maker's catalogue
  TEXT_FIELD(lglascode, 10);
  TEXT_FIELD(rglasbez, 80);
  TEXT_FIELD(lglasbez, 80);
  TEXT_FIELD(rdurchm, 10);  // diameter, such as "70" or "70/65"
  TEXT_FIELD(ldurchm, 10);
  TEXT_FIELD(rdurchm2, 10);
  TEXT_FIELD(ldurchm2, 10);
  TEXT_FIELD(rfil1, 40);  // option text
  TEXT_FIELD(lfil1, 40);
  TEXT_FIELD(rfil2, 5);  // material code
  TEXT_FIELD(lfil2, 5);
  TEXT_FIELD(rfil4, 5);  // lens-type flag
  TEXT_FIELD(lfil4, 5);

  DECIMAL_FIELD(rsphaere, 6, 2);
  DECIMAL_FIELD(lsphaere, 6, 2);
  DECIMAL_FIELD(rzylinder, 6, 2);
  DECIMAL_FIELD(lzylinder, 6, 2);
  INT_FIELD(rachse, 3);
  INT_FIELD(lachse, 3);
  DECIMAL_FIELD(raddition, 6, 2);
  DECIMAL_FIELD(laddition, 6, 2);
  TEXT_FIELD(rp1_code, 1);  // "P" prism or "D" decentration
  TEXT_FIELD(lp1_code, 1);
  DECIMAL_FIELD(rp1_wert, 6, 2);  // the two prisms and their bases
  DECIMAL_FIELD(rp2_wert, 6, 2);
  DECIMAL_FIELD(lp1_wert, 6, 2);
  DECIMAL_FIELD(lp2_wert, 6, 2);
  INT_FIELD(rp1_achse, 3);
  INT_FIELD(rp2_achse, 3);
  INT_FIELD(lp1_achse, 3);
  INT_FIELD(lp2_achse, 3);
  DECIMAL_FIELD(rranddicke, 5, 2);  // edge thickness
  DECIMAL_FIELD(lranddicke, 5, 2);
  DECIMAL_FIELD(rmittendic, 5, 2);  // centre thickness
  DECIMAL_FIELD(lmittendic, 5, 2);

  TEXT_FIELD(rfarbcode, 10);  // tint
  TEXT_FIELD(lfarbcode, 10);
  TEXT_FIELD(rfarbzusat, 40);
  TEXT_FIELD(lfarbzusat, 40);
  TEXT_FIELD(wufar, 40);  // desired colour
  TEXT_FIELD(wufal, 40);
  INT_FIELD(vonprozr, 2);  // percentages of a gradient tint
  INT_FIELD(vonprozl, 2);
  INT_FIELD(bisprozr, 2);
  INT_FIELD(bisprozl, 2);

  // Six extras (1 coating, 2 colour, 3 hard coat, 4 to 6 surcharges): codes, names, prices, purchase prices.
  TEXT_FIELD(rzu1, 6);
  TEXT_FIELD(rzu2, 6);
  TEXT_FIELD(rzu3, 6);
  TEXT_FIELD(rzu4, 6);
  TEXT_FIELD(rzu5, 6);
  TEXT_FIELD(rzu6, 6);
  TEXT_FIELD(lzu1, 6);
  TEXT_FIELD(lzu2, 6);
  TEXT_FIELD(lzu3, 6);
  TEXT_FIELD(lzu4, 6);
  TEXT_FIELD(lzu5, 6);
  TEXT_FIELD(lzu6, 6);
  TEXT_FIELD(rzu1bez, 60);
  TEXT_FIELD(rzu2bez, 60);
  TEXT_FIELD(rzu3bez, 60);
  TEXT_FIELD(rzu4bez, 60);
  TEXT_FIELD(rzu5bez, 60);
  TEXT_FIELD(rzu6bez, 60);
  TEXT_FIELD(lzu1bez, 60);
  TEXT_FIELD(lzu2bez, 60);
  TEXT_FIELD(lzu3bez, 60);
  TEXT_FIELD(lzu4bez, 60);
  TEXT_FIELD(lzu5bez, 60);
  TEXT_FIELD(lzu6bez, 60);
  TEXT_FIELD(rzu7bez, 40);  // text for the fax list only
  TEXT_FIELD(lzu7bez, 40);
  DECIMAL_FIELD(rpu1, 12, 2);
  DECIMAL_FIELD(rpu2, 12, 2);
  DECIMAL_FIELD(rpu3, 12, 2);
  DECIMAL_FIELD(rpu4, 12, 2);
  DECIMAL_FIELD(rpu5, 12, 2);
  DECIMAL_FIELD(rpu6, 12, 2);
  DECIMAL_FIELD(lpu1, 12, 2);
  DECIMAL_FIELD(lpu2, 12, 2);
  DECIMAL_FIELD(lpu3, 12, 2);
  DECIMAL_FIELD(lpu4, 12, 2);
  DECIMAL_FIELD(lpu5, 12, 2);
  DECIMAL_FIELD(lpu6, 12, 2);
  DECIMAL_FIELD(repu1, 12, 2);
  DECIMAL_FIELD(repu2, 12, 2);
  DECIMAL_FIELD(repu3, 12, 2);
  DECIMAL_FIELD(repu4, 12, 2);
  DECIMAL_FIELD(repu5, 12, 2);
  DECIMAL_FIELD(repu6, 12, 2);
  DECIMAL_FIELD(lepu1, 12, 2);
  DECIMAL_FIELD(lepu2, 12, 2);
  DECIMAL_FIELD(lepu3, 12, 2);
  DECIMAL_FIELD(lepu4, 12, 2);
  DECIMAL_FIELD(lepu5, 12, 2);
  DECIMAL_FIELD(lepu6, 12, 2);
  DECIMAL_FIELD(rvpty, 12, 2);  // lens price
  DECIMAL_FIELD(lvpty, 12, 2);
  DECIMAL_FIELD(rvptf, 12, 2);  // lens value in the purchase view
  DECIMAL_FIELD(lvptf, 12, 2);

  // Measures for individual lenses, in millimetres and degrees; `orderopt` names these fields.
  TEXT_FIELD(soparacode, 254);  // the parameters offered, each as ";number_requirement"
  TEXT_FIELD(ausfr, 5);  // Rupp+Hubrach's processing codes of the right lens
  TEXT_FIELD(ausfl, 5);
  DECIMAL_FIELD(pdr, 6, 2);  // pupil distance
  DECIMAL_FIELD(pdl, 6, 2);
  DECIMAL_FIELD(ehr, 6, 2);  // fitting height
  DECIMAL_FIELD(ehl, 6, 2);
  DECIMAL_FIELD(hsa, 6, 2);  // vertex distance
  DECIMAL_FIELD(fsgink, 6, 2);  // pantoscopic tilt
  DECIMAL_FIELD(fsgsbw, 6, 2);  // frame bow angle
  DECIMAL_FIELD(fsgbreite, 6, 2);  // the frame's lens width, lens height and bridge
  DECIMAL_FIELD(fsghohe, 6, 2);
  DECIMAL_FIELD(fsgazg, 6, 2);
  DECIMAL_FIELD(basis, 6, 2);  // base curve
  DECIMAL_FIELD(rinset, 6, 2);
  DECIMAL_FIELD(linset, 6, 2);
  DECIMAL_FIELD(rprogres, 6, 2);  // progression length
  DECIMAL_FIELD(lprogres, 6, 2);
  DECIMAL_FIELD(rlesedist, 7, 2);  // reading distance
  DECIMAL_FIELD(llesedist, 7, 2);
  TEXT_FIELD(ris_vis, 2);  // sent in its place when there is none
  TEXT_FIELD(lis_vis, 2);
  TEXT_FIELD(rinitial, 10);  // engraved initials
  TEXT_FIELD(linitial, 10);
  DECIMAL_FIELD(rhead, 6, 2);  // head movement
  DECIMAL_FIELD(lhead, 6, 2);
  DECIMAL_FIELD(rstabil, 6, 2);  // its stability
  DECIMAL_FIELD(lstabil, 6, 2);
  // Offsets of the lenses from the fitting cross, in hundredths of a millimetre: vertical, and the inset.
  TEXT_FIELD(vabfbpr, 10);
  TEXT_FIELD(vabfbpl, 10);
  TEXT_FIELD(habfbpr, 10);
  TEXT_FIELD(habfbpl, 10);

  ORDER(by_kommtext, kommtext);
  ORDER(by_rlieferant, rlieferant);
  // A shop's lines are mostly delivered: the order desk lists a branch's delivered lines in the order they were sent,
  // all of them or one supplier's, and finds the few marked for sending among all, of any supplier or of one. The
  // supplier leads the index of one supplier's delivered lines: led by the branch, it would offer itself to a page in
  // the order of the suppliers, and the engine would sort each supplier's lines by their number.
  ORDER(by_delivered, liefern, filiale, bestdat);
  ORDER(by_delivered_supplier, rlieferant, liefern, filiale, bestdat);
  ORDER(by_marked, bestell, liefern, filiale, rlieferant, status);
  // The order desk's pages of the lines not delivered, of a status and channel, in the order they were sent: each page
  // and its count seek the branch's few lines of the status, not those of every status or of its whole history, in
  // that order, and take those of the page's channel among them.
  ORDER(by_desk_page, liefern, filiale, status, bestdat, bestart);
  // The order desk's tabs: each supplier's newest line, found by one seek.
  ORDER(by_supplier_newest, rlieferant, datum.descending());
};
REGISTER_TABLE(Bestell);
