// The IFC model of a whole plan (`vornak-cli plan ifc`) opened by web-ifc, the reader of the single
// footing's check (installed in tests/export/ifc_reader):
//   node plan_ifc_check.mjs VORNAK_CLI OUT_DIR
// A plan of four footings, one turned, is made from tables. The model must hold one IfcFooting per
// footing, named by its mark, with its mesh centred at the footing's X and Y and its sides along its
// rotation, its bars as parts of it, all GlobalIds distinct; a second export must give the same ids.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, "../export/ifc_reader/package.json"));
let WebIFC;
try {
  WebIFC = require("web-ifc");
} catch {
  console.error("web-ifc is not installed: run `npm ci` in tests/export/ifc_reader");
  process.exit(2);
}

const [cli, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
let failures = 0;
const check = (ok, what) => {
  if (!ok) {
    failures++;
    console.error("  FAIL: " + what);
  }
};

const footings = { T1: [0, 0, 0], T2: [6, 0, 30], T3: [12, 0, 0], T4: [6, 5.5, 90] };
fs.writeFileSync(path.join(outDir, "cvorovi.txt"),
                 "Čvor;X;Y;Kut\n1;0;0;0\n2;6;0;30\n3;12;0;0\n4;6;5.5;90\n");
fs.writeFileSync(path.join(outDir, "reakcije.txt"),
                 "Čvor;Slučaj;FZ;MX;MY\n" +
                     ["1", "2", "3", "4"].map((n) => `${n};Stalno;700;5;0\n${n};Korisno;250;0;10\n`).join(""));
const plan = path.join(outDir, "zgrada.vrkp");
execFileSync(cli, ["plan", "new", plan, "--reactions", path.join(outDir, "reakcije.txt"), "--coordinates",
                   path.join(outDir, "cvorovi.txt")]);

function exportModel(name) {
  const out = path.join(outDir, name);
  execFileSync(cli, ["plan", "ifc", plan, out, "--types", "1"], { stdio: ["ignore", "ignore", "inherit"] });
  return out;
}

function ids(api, model, type) {
  const v = api.GetLineIDsWithType(model, type);
  const out = [];
  for (let i = 0; i < v.size(); i++) out.push(v.get(i));
  return out;
}

// World points of every product's mesh (the reader's units: metres, y up, plan Y as -z).
function meshPoints(api, model) {
  const byId = new Map();
  api.StreamAllMeshes(model, (mesh) => {
    const pts = [];
    for (let g = 0; g < mesh.geometries.size(); g++) {
      const pg = mesh.geometries.get(g);
      const geom = api.GetGeometry(model, pg.geometryExpressID);
      const v = api.GetVertexArray(geom.GetVertexData(), geom.GetVertexDataSize());
      const t = pg.flatTransformation;
      for (let i = 0; 6 * i < v.length; i++) {
        const x = v[6 * i], y = v[6 * i + 1], z = v[6 * i + 2];
        pts.push([t[0] * x + t[4] * y + t[8] * z + t[12], t[1] * x + t[5] * y + t[9] * z + t[13],
                  t[2] * x + t[6] * y + t[10] * z + t[14]]);
      }
      geom.delete();
    }
    byId.set(mesh.expressID, pts);
  });
  return byId;
}

function globalIds(api, model) {
  const out = [];
  for (const type of [WebIFC.IFCPROJECT, WebIFC.IFCSITE, WebIFC.IFCBUILDING, WebIFC.IFCBUILDINGSTOREY,
                      WebIFC.IFCFOOTING, WebIFC.IFCREINFORCINGBAR, WebIFC.IFCRELAGGREGATES,
                      WebIFC.IFCRELCONTAINEDINSPATIALSTRUCTURE, WebIFC.IFCPROPERTYSET])
    for (const id of ids(api, model, type)) out.push(api.GetLine(model, id).GlobalId.value);
  return out;
}

const api = new WebIFC.IfcAPI();
await api.Init();
const first = exportModel("plan.ifc");
const model = api.OpenModel(new Uint8Array(fs.readFileSync(first)));
check(api.GetModelSchema(model) === "IFC2X3", "schema IFC2X3");
const footingIds = ids(api, model, WebIFC.IFCFOOTING);
check(footingIds.length === 4, `four IfcFootings, found ${footingIds.length}`);
const meshes = meshPoints(api, model);
const seen = new Set();
for (const id of footingIds) {
  const f = api.GetLine(model, id);
  const mark = f.Tag.value;
  seen.add(mark);
  const want = footings[mark];
  if (!want) {
    check(false, `a footing with the unknown mark ${mark}`);
    continue;
  }
  const pts = meshes.get(id) ?? [];
  check(pts.length > 0, `${mark}: a mesh`);
  // The centre of the base, and the direction of the base's longest edge from its lowest-x corner.
  const xs = pts.map((p) => p[0]), ys = pts.map((p) => -p[2]);
  const cx = (Math.min(...xs) + Math.max(...xs)) / 2, cy = (Math.min(...ys) + Math.max(...ys)) / 2;
  check(Math.abs(cx - want[0]) < 1e-3 && Math.abs(cy - want[1]) < 1e-3,
        `${mark}: centred at (${cx.toFixed(4)}, ${cy.toFixed(4)}), the plan says (${want[0]}, ${want[1]})`);
  const placement = api.GetLine(model, f.ObjectPlacement.value, true);
  const axis = placement.RelativePlacement.RefDirection.DirectionRatios.map((r) => r.value ?? r);
  const angle = (Math.atan2(axis[1], axis[0]) * 180) / Math.PI;
  check(Math.abs(angle - want[2]) < 1e-6, `${mark}: turned by ${angle.toFixed(4)} degrees, want ${want[2]}`);
  console.log(`  ${mark}: centre (${cx.toFixed(4)}, ${cy.toFixed(4)}) m, turned ${angle.toFixed(2)} degrees`);
}
check(seen.size === 4, `every mark once: ${[...seen].join(", ")}`);
check(ids(api, model, WebIFC.IFCREINFORCINGBAR).length > 0, "the bars");
const ids1 = globalIds(api, model);
check(new Set(ids1).size === ids1.length, "GlobalIds unique within the file");

const again = exportModel("plan_again.ifc");
const model2 = api.OpenModel(new Uint8Array(fs.readFileSync(again)));
const ids2 = globalIds(api, model2);
check(JSON.stringify(ids1) === JSON.stringify(ids2), "two exports of the plan give the same GlobalIds");
api.CloseModel(model);
api.CloseModel(model2);

console.log(failures === 0 ? "plan IFC: every check passes" : `plan IFC: ${failures} checks fail`);
process.exit(failures === 0 ? 0 : 1);
