// Opens the IFC model that vornak-cli writes for each project with web-ifc, an independent IFC
// reader, and checks what it lists against the calculation's own JSON result:
//   node check_ifc.mjs VORNAK_CLI OUT_DIR PROJECT...   ("-" stands for the built-in example)
// For every project OUT_DIR receives NAME.ifc and NAME.png, a picture of the footing (translucent)
// with its bars rendered from the reader's meshes. Exit status 0 when every check passes.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
let WebIFC;
try {
  WebIFC = require("web-ifc");
} catch (e) {
  console.error("web-ifc is not installed: run `npm ci` in " + path.dirname(new URL(import.meta.url).pathname));
  process.exit(2);
}

const [cli, outDir, ...projects] = process.argv.slice(2);
if (!cli || !outDir || projects.length === 0) {
  console.error("usage: node check_ifc.mjs VORNAK_CLI OUT_DIR PROJECT...");
  process.exit(64);
}
fs.mkdirSync(outDir, { recursive: true });

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes++;
  } else {
    failures++;
    console.error("  FAIL: " + what);
  }
}
const near = (a, b, rel) => Math.abs(a - b) <= rel * Math.max(Math.abs(a), Math.abs(b), 1e-12);

function runCli(args) {
  // Exit 1 (a check of the design fails) still writes the model.
  try {
    return execFileSync(cli, args, { encoding: "utf8" });
  } catch (e) {
    if (e.status === 1) return e.stdout;
    throw e;
  }
}

// Every "#n" inside the DATA section names an instance defined on an earlier line.
function undefinedReferences(text) {
  const defined = new Set();
  const bad = [];
  const data = text.slice(text.indexOf("DATA;"));
  for (const line of data.split("\r\n")) {
    const m = /^#(\d+)=(.*);$/.exec(line);
    if (!m) continue;
    // Strings may hold '#': drop them before looking for references.
    const body = m[2].replace(/'(?:[^']|'')*'/g, "''");
    for (const r of body.matchAll(/#(\d+)/g)) if (!defined.has(r[1])) bad.push(`#${m[1]} -> #${r[1]}`);
    defined.add(m[1]);
  }
  return bad;
}

function ids(api, model, type) {
  const v = api.GetLineIDsWithType(model, type);
  const out = [];
  for (let i = 0; i < v.size(); i++) out.push(v.get(i));
  return out;
}

// Triangles of one product in world coordinates (the reader's units: metres).
function meshesByProduct(api, model) {
  const byId = new Map();
  api.StreamAllMeshes(model, (mesh) => {
    const tris = [];
    for (let g = 0; g < mesh.geometries.size(); g++) {
      const pg = mesh.geometries.get(g);
      const geom = api.GetGeometry(model, pg.geometryExpressID);
      const v = api.GetVertexArray(geom.GetVertexData(), geom.GetVertexDataSize());
      const idx = api.GetIndexArray(geom.GetIndexData(), geom.GetIndexDataSize());
      const t = pg.flatTransformation;
      const p = (i) => {
        const x = v[6 * i], y = v[6 * i + 1], z = v[6 * i + 2];
        return [t[0] * x + t[4] * y + t[8] * z + t[12], t[1] * x + t[5] * y + t[9] * z + t[13],
                t[2] * x + t[6] * y + t[10] * z + t[14]];
      };
      for (let k = 0; k + 2 < idx.length; k += 3) tris.push([p(idx[k]), p(idx[k + 1]), p(idx[k + 2])]);
      geom.delete();
    }
    byId.set(mesh.expressID, tris);
  });
  return byId;
}

// Smallest and largest coordinate `i` of a list of points (no spread: meshes can be long).
function range(points, i) {
  let lo = Infinity, hi = -Infinity;
  for (const p of points) {
    lo = Math.min(lo, p[i]);
    hi = Math.max(hi, p[i]);
  }
  return [lo, hi];
}

// Signed volume of a closed triangle mesh (divergence theorem).
function volume(tris) {
  let v = 0;
  for (const [a, b, c] of tris) {
    v += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
  }
  return Math.abs(v) / 6;
}

function propertySet(api, model, footingId) {
  const values = {};
  for (const relId of ids(api, model, WebIFC.IFCRELDEFINESBYPROPERTIES)) {
    const rel = api.GetLine(model, relId);
    if (!rel.RelatedObjects.some((o) => o.value === footingId)) continue;
    const def = api.GetLine(model, rel.RelatingPropertyDefinition.value, true);
    const props = def.HasProperties ?? def.Quantities ?? [];
    for (const p of props) {
      const value = p.NominalValue?.value ?? p.VolumeValue?.value ?? p.AreaValue?.value ?? p.LengthValue?.value ??
                  p.WeightValue?.value;
      values[`${def.Name.value}.${p.Name.value}`] = value;
    }
  }
  return values;
}

// ---- A small software rasteriser: footing translucent over opaque bars, PNG out. ----

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function writePng(file, w, h, rgb) {
  const raw = Buffer.alloc((w * 3 + 1) * h);
  for (let y = 0; y < h; y++) rgb.copy(raw, y * (w * 3 + 1) + 1, y * w * 3, (y + 1) * w * 3);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), pngChunk("IHDR", ihdr),
    pngChunk("IDAT", zlib.deflateSync(raw)), pngChunk("IEND", Buffer.alloc(0))]));
}

function normal([a, b, c]) {
  const e1 = [0, 1, 2].map((i) => b[i] - a[i]), e2 = [0, 1, 2].map((i) => c[i] - a[i]);
  const n = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]];
  const len = Math.hypot(...n) || 1;
  return n.map((v) => v / len);
}

function render(file, footingTris, barTris) {
  const W = 900, H = 700;
  // Isometric-like view from the front right, above; z of the model is up on the picture.
  const all = footingTris.concat(barTris).flat();
  const lo = [0, 1, 2].map((i) => range(all, i)[0]);
  const hi = [0, 1, 2].map((i) => range(all, i)[1]);
  // web-ifc turns models Y-up: the model's z is the reader's y.
  const up = 1, east = 0, north = 2;
  const c = [0, 1, 2].map((i) => (lo[i] + hi[i]) / 2);
  const az = (35 * Math.PI) / 180, el = (28 * Math.PI) / 180;
  const view = (p) => {
    const x = p[east] - c[east], y = -(p[north] - c[north]), z = p[up] - c[up];
    const u = x * Math.cos(az) - y * Math.sin(az);
    const d = x * Math.sin(az) + y * Math.cos(az);
    return [u, z * Math.cos(el) - d * Math.sin(el), d * Math.cos(el) + z * Math.sin(el)];
  };
  const span = Math.max(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
  const scale = (0.8 * Math.min(W, H)) / span;
  const screen = (p) => {
    const q = view(p);
    return [W / 2 + q[0] * scale, H / 2 - q[1] * scale, q[2]];
  };
  const rgb = Buffer.alloc(W * H * 3, 255);
  const depth = new Float64Array(W * H).fill(Infinity);
  const light = [0.4, 0.8, 0.45];
  const raster = (tris, colour, alpha, writeDepth) => {
    for (const t of tris) {
      const s = t.map(screen);
      const e1 = [0, 1, 2].map((i) => view(t[1])[i] - view(t[0])[i]);
      const e2 = [0, 1, 2].map((i) => view(t[2])[i] - view(t[0])[i]);
      const n = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]];
      const len = Math.hypot(...n) || 1;
      const shade = 0.35 + 0.65 * Math.abs((n[0] * light[0] + n[1] * light[1] + n[2] * light[2]) / len);
      const x0 = Math.max(0, Math.floor(Math.min(s[0][0], s[1][0], s[2][0])));
      const x1 = Math.min(W - 1, Math.ceil(Math.max(s[0][0], s[1][0], s[2][0])));
      const y0 = Math.max(0, Math.floor(Math.min(s[0][1], s[1][1], s[2][1])));
      const y1 = Math.min(H - 1, Math.ceil(Math.max(s[0][1], s[1][1], s[2][1])));
      const area = (s[1][0] - s[0][0]) * (s[2][1] - s[0][1]) - (s[2][0] - s[0][0]) * (s[1][1] - s[0][1]);
      if (Math.abs(area) < 1e-9) continue;
      for (let y = y0; y <= y1; y++) {
        for (let x = x0; x <= x1; x++) {
          const px = x + 0.5, py = y + 0.5;
          const w0 = ((s[1][0] - px) * (s[2][1] - py) - (s[2][0] - px) * (s[1][1] - py)) / area;
          const w1 = ((s[2][0] - px) * (s[0][1] - py) - (s[0][0] - px) * (s[2][1] - py)) / area;
          const w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          const z = w0 * s[0][2] + w1 * s[1][2] + w2 * s[2][2];
          const i = y * W + x;
          if (z >= depth[i]) continue;
          if (writeDepth) depth[i] = z;
          for (let k = 0; k < 3; k++) {
            rgb[3 * i + k] = Math.round((1 - alpha) * rgb[3 * i + k] + alpha * colour[k] * shade);
          }
        }
      }
    }
  };
  raster(barTris, [200, 40, 30], 1, true);
  raster(footingTris, [150, 150, 150], 0.25, false);
  // The solid's edges (not the diagonals of its triangulated faces), hidden ones too.
  const key = (p) => p.map((v) => v.toFixed(5)).join(",");
  const edges = new Map();
  for (const t of footingTris) {
    const n = normal(t);
    for (let k = 0; k < 3; k++) {
      const a = t[k], b = t[(k + 1) % 3];
      const id = [key(a), key(b)].sort().join("|");
      if (!edges.has(id)) edges.set(id, { a, b, normals: [] });
      edges.get(id).normals.push(n);
    }
  }
  for (const { a, b, normals } of edges.values()) {
    // Diagonals of a face lie between parallel triangles (two solids that meet give opposite ones).
    const flat = normals.every((n) => Math.abs(Math.abs(n[0] * normals[0][0] + n[1] * normals[0][1] +
                                                         n[2] * normals[0][2]) - 1) < 1e-6);
    if (flat) continue;
    const p = screen(a), q = screen(b);
    const steps = Math.ceil(Math.hypot(q[0] - p[0], q[1] - p[1])) + 1;
    for (let k = 0; k <= steps; k++) {
      const x = Math.round(p[0] + ((q[0] - p[0]) * k) / steps), y = Math.round(p[1] + ((q[1] - p[1]) * k) / steps);
      if (x >= 0 && x < W && y >= 0 && y < H) rgb.fill(60, 3 * (y * W + x), 3 * (y * W + x) + 3);
    }
  }
  writePng(file, W, H, rgb);
}

// The project's identity and place on site as its file holds them (the example has neither).
function siteOf(project) {
  const site = { uuid: "", x: 0, y: 0, z: 0, angle: 0 };
  if (project === "-") return site;
  let section = "";
  for (const raw of fs.readFileSync(project, "latin1").split(/\r?\n/)) {
    const line = raw.trim();
    const head = /^\[(.*)\]$/.exec(line);
    if (head) {
      section = head[1].toLowerCase();
      continue;
    }
    const kv = /^([^=]+)=(.*)$/.exec(line);
    if (!kv) continue;
    const key = kv[1].trim().toLowerCase();
    if (section === "projekt" && key === "uuid") site.uuid = kv[2].trim();
    if (section === "lokacija" && key in { x: 1, y: 1, z: 1 }) site[key] = Number(kv[2].replace(",", "."));
    if (section === "lokacija" && key === "kut") site.angle = Number(kv[2].replace(",", "."));
  }
  return site;
}

// A point of the reader's world (metres, y up, z = -north) in the footing's own frame, written in
// the reader's axes again, so the checks of the footing's body hold wherever it stands on site.
function toFooting(site) {
  const a = (site.angle * Math.PI) / 180;
  return ([rx, ry, rz]) => {
    const dx = rx - site.x, dy = -rz - site.y, dz = ry - site.z;
    const lx = Math.cos(a) * dx + Math.sin(a) * dy, ly = -Math.sin(a) * dx + Math.cos(a) * dy;
    return [lx, dz, -ly];
  };
}

// GlobalId of every object of the file that has one (by type and the reader's own attribute).
function globalIds(api, model) {
  const out = [];
  for (const type of [WebIFC.IFCPROJECT, WebIFC.IFCSITE, WebIFC.IFCBUILDING, WebIFC.IFCBUILDINGSTOREY,
                      WebIFC.IFCFOOTING, WebIFC.IFCREINFORCINGBAR, WebIFC.IFCRELAGGREGATES,
                      WebIFC.IFCRELCONTAINEDINSPATIALSTRUCTURE, WebIFC.IFCRELDEFINESBYPROPERTIES,
                      WebIFC.IFCPROPERTYSET, WebIFC.IFCELEMENTQUANTITY]) {
    for (const id of ids(api, model, type)) out.push(api.GetLine(model, id).GlobalId.value);
  }
  return out;
}

// ---- The checks of one project ----

const api = new WebIFC.IfcAPI();
await api.Init();
api.SetLogLevel(WebIFC.LogLevel.LOG_LEVEL_ERROR);

for (const project of projects) {
  const name = project === "-" ? "example" : path.basename(project, ".vrk");
  const ifcPath = path.join(outDir, name + ".ifc");
  const fileArgs = project === "-" ? ["--example"] : [project];
  console.log(`${name}:`);
  runCli(["ifc", ...fileArgs, ifcPath]);
  const result = JSON.parse(runCli(["json", ...fileArgs]));
  const text = fs.readFileSync(ifcPath, "latin1");
  const site = siteOf(project);

  check(/^[\x20-\x7e\r\n]*$/.test(text), "the file holds 7-bit printable ASCII only");
  const bad = undefinedReferences(text);
  check(bad.length === 0, "references to undefined or later instances: " + bad.slice(0, 5).join(", "));

  const model = api.OpenModel(new Uint8Array(fs.readFileSync(ifcPath)));
  check(api.GetModelSchema(model) === "IFC2X3", "schema IFC2X3, not " + api.GetModelSchema(model));
  const all = api.GetAllLines(model);
  let unreadable = 0;
  for (let i = 0; i < all.size(); i++) {
    try {
      api.GetLine(model, all.get(i));
    } catch {
      unreadable++;
    }
  }
  check(unreadable === 0, `${unreadable} instances the reader cannot read`);

  const footings = ids(api, model, WebIFC.IFCFOOTING);
  check(footings.length === 1, `one IfcFooting, found ${footings.length}`);
  const footing = api.GetLine(model, footings[0]);
  check(footing.PredefinedType.value === "PAD_FOOTING", "footing type PAD_FOOTING");
  const meshes = meshesByProduct(api, model);
  const worldTris = meshes.get(footings[0]) ?? [];
  // On site: the footing's centre at (X, Y), its base Df below the ground level Z, its sides along
  // its turned axes (a corner of the base in the footing's frame is at (+-B/2, +-L/2)).
  const local = toFooting(site);
  const footingTris = worldTris.map((t) => t.map(local));
  {
    const w = worldTris.flat();
    const cx = (range(w, 0)[0] + range(w, 0)[1]) / 2, cy = -(range(w, 2)[0] + range(w, 2)[1]) / 2;
    const base = range(w, 1)[0];
    check(Math.abs(cx - site.x) < 1e-3 && Math.abs(cy - site.y) < 1e-3,
          `footing centred at (${cx.toFixed(4)}, ${cy.toFixed(4)}), the project says (${site.x}, ${site.y})`);
    const lx = footingTris.flat();
    const hb = Math.max(...lx.map((p) => Math.abs(p[0]))), hl = Math.max(...lx.map((p) => Math.abs(p[2])));
    console.log(`  on site: centre (${cx.toFixed(4)}, ${cy.toFixed(4)}) m, base at ${base.toFixed(4)} m, ` +
                `half sides in its frame ${hb.toFixed(4)} x ${hl.toFixed(4)} m`);
    site.base = base;
    site.half = [hb, hl];
  }
  const vol = volume(footingTris);
  check(near(vol, result.Vt, 0.001), `footing mesh volume ${vol.toFixed(5)} m3 equals Vt ${result.Vt} m3`);

  const barIds = ids(api, model, WebIFC.IFCREINFORCINGBAR);
  const sets = result.BarX.NumBars > 0 ? [result.BarX, result.BarY] : [];
  const expectedCount = sets.reduce((n, s) => n + s.NumBars, 0);
  check(barIds.length === expectedCount, `${expectedCount} bars as in the schedule, found ${barIds.length}`);
  const want = new Map();
  for (const s of sets) want.set(`${s.Dia}/${s.Length}`, (want.get(`${s.Dia}/${s.Length}`) ?? 0) + s.NumBars);
  const got = new Map();
  let barTris = [];
  let meshless = 0;
  const thick = [];
  for (const id of barIds) {
    const bar = api.GetLine(model, id);
    const key = `${bar.NominalDiameter.value}/${bar.BarLength.value}`;
    got.set(key, (got.get(key) ?? 0) + 1);
    const area = (Math.PI * bar.NominalDiameter.value ** 2) / 4 / 1e6;
    check(near(bar.CrossSectionArea.value, area, 1e-3), `cross-section ${bar.CrossSectionArea.value} m2 of #${id}`);
    const tris = (meshes.get(id) ?? []).map((t) => t.map(local));
    if (tris.length === 0) {
      meshless++;
      continue;
    }
    // The swept disk is as thick as the bar: its thinnest extent is the diameter (a tessellated
    // circle can lose a few per cent).
    const v = tris.flat();
    const thinnest = Math.min(...[0, 1, 2].map((i) => range(v, i)[1] - range(v, i)[0]));
    if (Math.abs(thinnest * 1000 - bar.NominalDiameter.value) > 0.04 * bar.NominalDiameter.value) thick.push(id);
    barTris = barTris.concat(tris);
  }
  check(meshless === 0, `${meshless} bars without a mesh`);
  check(thick.length === 0, `bars whose mesh is not as thick as their diameter: ${thick.slice(0, 5)}`);
  check(JSON.stringify([...want].sort()) === JSON.stringify([...got].sort()),
        `bar diameters/lengths ${JSON.stringify([...got])}, expected ${JSON.stringify([...want])}`);

  // The design values of the property set against the calculation's result and the reader's own
  // geometry: the footing's extents give B, L and H, the lowest bar's underside the cover.
  const props = propertySet(api, model, footings[0]);
  const label = (s) => `${s.NumBars}\u00d8${s.Dia}/${(s.Spacing / 10).toFixed(1).replace(".", ",")} cm`;
  const extent = (tris, i) => range(tris.flat(), i);
  const [fx, fy, fz] = [0, 1, 2].map((i) => extent(footingTris, i));  // reader's axes: y is up
  const mm = (r) => (r[1] - r[0]) * 1000;
  check(Math.abs(props["Vornak_Temelj.B"] - mm(fx)) < 0.01, `B ${props["Vornak_Temelj.B"]} mm, mesh ${mm(fx)}`);
  check(Math.abs(props["Vornak_Temelj.L"] - mm(fz)) < 0.01, `L ${props["Vornak_Temelj.L"]} mm, mesh ${mm(fz)}`);
  check(Math.abs(props["Vornak_Temelj.H"] - mm(fy)) < 0.01, `H ${props["Vornak_Temelj.H"]} mm, mesh ${mm(fy)}`);
  check(near(props["BaseQuantities.NetVolume"], result.Vt, 1e-4), "NetVolume is Vt");
  check(near(props["BaseQuantities.NetFootprintArea"], (mm(fx) * mm(fz)) / 1e6, 1e-4), "NetFootprintArea");
  check(/^C\d+\/\d+$/.test(props["Vornak_Temelj.Beton"]), `Beton ${props["Vornak_Temelj.Beton"]}`);
  const materials = ids(api, model, WebIFC.IFCMATERIAL).map((id) => api.GetLine(model, id).Name.value);
  check(materials.includes("Beton " + props["Vornak_Temelj.Beton"]), `materials ${materials}`);
  if (sets.length) {
    check(materials.includes("B500B"), "steel material B500B");
    check(props["Vornak_Temelj.ArmaturaX"] === label(result.BarX), `ArmaturaX ${props["Vornak_Temelj.ArmaturaX"]}`);
    check(props["Vornak_Temelj.ArmaturaY"] === label(result.BarY), `ArmaturaY ${props["Vornak_Temelj.ArmaturaY"]}`);
    check(near(props["Vornak_Temelj.MasaArmature_kg"], result.MassRebar, 1e-6), "MasaArmature_kg is MassRebar");
    const cover = (extent(barTris, 1)[0] - fy[0]) * 1000;
    check(Math.abs(cover - props["Vornak_Temelj.ZastitniSloj"]) < 0.5,
          `lowest bar ${cover.toFixed(2)} mm above the base, cover ${props["Vornak_Temelj.ZastitniSloj"]} mm`);
  } else {
    check(!("Vornak_Temelj.ArmaturaX" in props) && !materials.includes("B500B"), "no bar data without bars");
  }
  // The footing's place: its sides in its own frame are B and L (only a footing turned by the
  // project's angle gives that), its base Df below the ground level Z.
  check(Math.abs(2 * site.half[0] * 1000 - props["Vornak_Temelj.B"]) < 0.01 &&
        Math.abs(2 * site.half[1] * 1000 - props["Vornak_Temelj.L"]) < 0.01,
        `sides ${2 * site.half[0]} x ${2 * site.half[1]} m in the footing's turned frame`);
  const depth = (site.z - site.base) * 1000;
  check(depth > 0 && depth > props["Vornak_Temelj.H"] - 0.01, `base ${depth.toFixed(2)} mm below the ground level Z`);
  // The standard set and the bars' own data.
  check(props["Pset_ConcreteElementGeneral.StrengthClass"] === props["Vornak_Temelj.Beton"] &&
        props["Pset_ConcreteElementGeneral.ReinforcementStrengthClass"] === (sets.length ? "B500B" : undefined) &&
        props["Pset_ConcreteElementGeneral.ConcreteCover"] === props["Vornak_Temelj.ZastitniSloj"],
        "Pset_ConcreteElementGeneral: StrengthClass, ReinforcementStrengthClass, ConcreteCover");
  check(!Object.keys(props).some((k) => k.startsWith("Pset_Vornak")), "no own set under the reserved Pset_ prefix");
  if (sets.length) {
    let weight = 0;
    let aggregated = 0;
    for (const relId of ids(api, model, WebIFC.IFCRELAGGREGATES)) {
      const rel = api.GetLine(model, relId);
      if (rel.RelatingObject.value === footings[0]) aggregated += rel.RelatedObjects.length;
    }
    check(aggregated === barIds.length, `${aggregated} bars are parts of the footing, of ${barIds.length}`);
    for (const id of barIds) {
      const q = propertySet(api, model, id);
      weight += q["BaseQuantities.Weight"] ?? NaN;
      if (q["Vornak_Armatura.BendingShapeCode"] !== "21") check(false, `shape code of bar #${id}`);
    }
    check(near(weight, result.MassRebar, 0.01), `bar weights add up to ${weight.toFixed(2)} kg, MassRebar ${result.MassRebar}`);
  }
  // A second export of the same project: every GlobalId again when the project has its identity.
  const again = path.join(outDir, name + ".again.ifc");
  runCli(["ifc", ...fileArgs, again]);
  const model2 = api.OpenModel(new Uint8Array(fs.readFileSync(again)));
  const ids1 = globalIds(api, model), ids2 = globalIds(api, model2);
  api.CloseModel(model2);
  check(ids1.length > 0 && new Set(ids1).size === ids1.length, "GlobalIds unique within the file");
  if (site.uuid) {
    check(JSON.stringify(ids1) === JSON.stringify(ids2), "two exports give the same GlobalIds");
  } else {
    check(ids1.every((g, i) => g !== ids2[i]), "a project never saved gets new GlobalIds on each export");
  }
  console.log(`  footing ${vol.toFixed(4)} m3 (Vt ${result.Vt}), ${barIds.length} bars, properties ` +
              JSON.stringify(props));

  render(path.join(outDir, name + ".png"), footingTris, barTris);
  api.CloseModel(model);
}

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
