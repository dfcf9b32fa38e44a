// Looks at a screenshot by region, as the window tests do: the share of a
// box's pixels (fractions of the picture, y from the top) that pass a colour
// test. The picture is decoded by the page itself, so no PNG package is needed.
import fs from "node:fs";

export const colours = {
  skyBlue: "(r, g, b) => b > 150 && b > r + 30 && b >= g",
  roadGrey: "(r, g, b) => { const hi = Math.max(r, g, b), lo = Math.min(r, g, b); return hi - lo < 30 && hi > 35 && hi < 140; }",
  gold: "(r, g, b) => r > 200 && g > 150 && b < 120",
  white: "(r, g, b) => r > 225 && g > 225 && b > 225",
  // Lit, as the road and grass are in a race; the pause panel's cover darkens them below it.
  lit: "(r, g, b) => r + g + b > 300",
};

// boxes: { name: [x0, y0, x1, y1, colourName] } -> { name: share }
export async function shares(browser, pngFile, boxes) {
  const data = fs.readFileSync(pngFile).toString("base64");
  const tests = Object.entries(boxes)
    .map(([name, [x0, y0, x1, y1, colour]]) => `${JSON.stringify(name)}: [${x0}, ${y0}, ${x1}, ${y1}, ${colours[colour]}]`)
    .join(",\n");
  return browser.evaluate(`(async () => {
    const image = new Image();
    image.src = "data:image/png;base64,${data}";
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width; canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const boxes = {${tests}};
    const result = {};
    for (const [name, [x0, y0, x1, y1, test]] of Object.entries(boxes)) {
      const left = Math.floor(x0 * image.width), right = Math.ceil(x1 * image.width);
      const top = Math.floor(y0 * image.height), bottom = Math.ceil(y1 * image.height);
      let passed = 0, all = 0;
      for (let y = top; y < bottom; y++)
        for (let x = left; x < right; x++, all++) {
          const at = (y * image.width + x) * 4;
          if (test(pixels[at], pixels[at + 1], pixels[at + 2])) passed++;
        }
      result[name] = all ? passed / all : 0;
    }
    return result;
  })()`);
}
